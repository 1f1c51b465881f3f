// The saved-game layout, block by block. Each block has its writer and its
// reader side by side: the writer counts its fields for the block check
// (kept from the first saver: a slip in the layout shows as its block's
// message instead of a file that loads wrong), the reader checks what it
// reads against its bounds before anything is built from it.
#include <cstdio>
#include <cstring>

#include "platform/unitfigure.h"
#include "savegame/savebytes.h"
#include "savegame/savegame.h"
#include "savegame/headerfields.h"
#include "world/gamestate.h"
#include "world/research.h"

namespace {

// Item and body bytes index tables of this length, so the largest value the reader accepts is 94.
constexpr int itemcount = 95;
constexpr int32_t maxcount = 32767;  // list counts are i16

// Finished flags are stored in the research dialog's row order; the table
// is its own inverse.
constexpr int finishedorder[researchareas] = {0, 1, 2, 6, 5, 4, 3};

// Minimum sizes of the records, for counts that must fit in what is left.
constexpr size_t mapeventsize = 18, citysize = 70, groupsize = 30, membersize = 9,
                 unitshipsize = 14, popshipsize = 12, movesize = 18, battlesize = 15,
                 fightersize = 6, sightingsize = 14, depositsize = 7, targetsize = 4;

// Builds the text for a failed block: "4.6" gives "Error in Saving.  4.6" with two spaces, "4.5"
// gives "Error in Saving. 4.5" with one. The same text serves for a field miscount and for a list
// too long for its i16 count.
std::string blockmessage(const char* block) {
    // Two spaces before the number, as the game has always printed them,
    // but for blocks 4.5 and 6.
    bool one = std::strcmp(block, "4.5") == 0 || std::strcmp(block, "6") == 0;
    return std::string("Error in Saving.") + (one ? " " : "  ") + block;
}

// What the reader has found so far.
struct checks {
    // Once set it stays set. The readers carry on to the end of a record and look at it before
    // they build or loop further, so one failed check anywhere refuses the whole file.
    bool bad = false;
    // Stays 0 until getheader has checked the player count. The owner checks and the loops over
    // players rest on it, so the header must be read first.
    int n = 0;  // players of the file
    // Borrowed from the image being filled. It must be set before the first call of should, which
    // uses it without a test.
    std::vector<std::string>* oddities = nullptr;

    // For values that index something or steer the reading: a failure here refuses the file.
    void must(bool ok) {
        if (!ok) bad = true;
    }
    // For values that are odd but harmless to the reading: they are noted and the load goes on.
    // The cap of 100 keeps a file full of odd cells or records from growing the list without end.
    void should(bool ok, const char* what) {
        if (!ok && oddities->size() < 100) oddities->push_back(what);
    }
    // Refuses a position outside the map, since level, row and column index the map array
    // directly. The ints take both the signed header fields and the unsigned record bytes, so a
    // negative i16 is caught too.
    void place(int level, int row, int col) {
        must(level >= 0 && level < maplevels && row >= 0 && row < maprows && col >= 0 && col < mapcols);
    }
    void item(uint8_t b) { must(b < itemcount); }
    // A unit is four bytes, the body and three items, and all four share the one item bound.
    void unit(const uint8_t u[4]) {
        for (int i = 0; i < 4; ++i) item(u[i]);
    }
    // A count read from the file: not negative, and its records fit in
    // what is left of the file.
    bool count(int64_t k, size_t recordsize, const savereader& r) {
        // The sign is tested first, because a negative count turned into uint64_t would become
        // huge. With 50 bytes left, 5 members of 9 bytes fit (45) and 6 do not (54). The product
        // is taken in 64 bits, so a large i32 count cannot wrap round to a small one.
        must(k >= 0 && uint64_t(k) * recordsize <= r.left());
        // Also false when an earlier check failed, so a caller that returns on false builds
        // nothing more from a file already refused.
        return !bad;
    }
    // An owner byte that indexes the players: a side of the file.
    void owner(int o) { must(o >= 0 && o <= n); }
};

// ------------------------------------------------------------------ 1-3

saveheader headerof(const gamestate& gs, const char* description) {
    saveheader h;
    // strnlen stops at the end of the field, so a longer description is cut instead of overrunning
    // it. A null description leaves the field as saveheader sets it up.
    if (description) std::memcpy(h.description, description, strnlen(description, sizeof h.description));
    copyheaderfields(h, gs);
    h.stackpanelshown = gs.stackpanelshown;
    h.orderpanelshown = gs.orderpanelshown;
    h.cityselected = gs.cityselected;
    // Only the low byte survives a save: a stamp of 300 is stored as 44. The stamps inside the map
    // events are written in full as i32.
    for (int p = 0; p < 6; ++p) h.stamplow[p] = uint8_t(gs.eventstamp[p] & 0xFF);  // the file keeps the low byte
    // This table does not belong to the game state: it is a global one, copied so that it travels
    // with the save.
    std::memcpy(h.magictier, magictier, 8);
    return h;
}

// Writes blocks 1 to 3. Each check counts the fields written since the check before it; a text or
// a block of bytes counts as one field whatever its length, which is how block 1 comes to 32. A
// field added here needs its count raised and the same read added at the same place in getheader.
void putheader(savewriter& w, const saveheader& h) {
    w.text(h.description, 20);
    w.i16(h.nplayers);
    w.u8(h.stackpanelshown);
    w.u8(h.orderpanelshown);
    w.block(h.savedviewlevel, 12);
    w.block(h.savedviewrow, 12);
    w.block(h.savedviewcol, 12);
    w.i16(h.fromowner), w.i16(h.fromlevel), w.i16(h.fromrow), w.i16(h.fromcol);
    w.u8(h.cityselected);
    w.i16(h.sellevel), w.i16(h.selrow), w.i16(h.selcol);
    w.i16(h.curplayer);
    w.i16(h.viewlevel), w.i16(h.viewrow), w.i16(h.viewcol);
    w.f32(h.labourleft), w.f32(h.mineleft);
    w.u8(h.showmoves), w.u8(h.showmovescopy), w.u8(h.knowledgemode), w.u8(h.battledisplay);
    w.i32(h.turn);
    w.u8(h.singlehuman);
    w.block(h.nextbook, 5), w.block(h.lastbook, 5), w.block(h.lastspell, 5);
    w.u8(h.surrender);
    w.block(h.floorseed, 20);
    w.check(blockmessage("1").c_str(), 32);
    // These 13 bytes go into the file but not into the tally, so the count for block 2 is just the
    // 20 slider locks, 5 times 4.
    w.uncounted(h.magictier, 8);
    w.uncounted(h.minimapmode, 5);
    // The file holds the four locks of one player together, while the array is indexed by slider
    // first. The reader must use the same loop order or the locks end up with the wrong players.
    for (int p = 0; p < 5; ++p)
        for (int k = 0; k < 4; ++k) w.u8(h.sliderlock[k][p]);
    w.check(blockmessage("2").c_str(), 20);
    for (int p = 0; p < 6; ++p) w.u8(h.stamplow[p]);
    w.u8(h.replayingspells);
    w.check(blockmessage("3").c_str(), 7);
}

// Reads the three blocks in the writer's order first and checks them afterwards. Nothing is
// indexed by these values in between, so a bad one does no harm before it is refused.
void getheader(savereader& r, saveheader& h, checks& c) {
    r.bytes(h.description, 20);
    h.nplayers = r.i16();
    h.stackpanelshown = r.u8();
    h.orderpanelshown = r.u8();
    // The writer stores each of these as a block of 12 bytes, which is six i16 values. They are
    // read one by one into the same three arrays.
    for (auto* a : {h.savedviewlevel, h.savedviewrow, h.savedviewcol})
        for (int p = 0; p < 6; ++p) a[p] = r.i16();
    h.fromowner = r.i16(), h.fromlevel = r.i16(), h.fromrow = r.i16(), h.fromcol = r.i16();
    h.cityselected = r.u8();
    h.sellevel = r.i16(), h.selrow = r.i16(), h.selcol = r.i16();
    h.curplayer = r.i16();
    h.viewlevel = r.i16(), h.viewrow = r.i16(), h.viewcol = r.i16();
    h.labourleft = r.f32(), h.mineleft = r.f32();
    h.showmoves = r.u8(), h.showmovescopy = r.u8(), h.knowledgemode = r.u8(), h.battledisplay = r.u8();
    h.turn = r.i32();
    h.singlehuman = r.u8();
    r.bytes(h.nextbook, 5), r.bytes(h.lastbook, 5), r.bytes(h.lastspell, 5);
    h.surrender = r.u8();
    for (auto& s : h.floorseed) s = r.i32();
    r.bytes(h.magictier, 8);
    r.bytes(h.minimapmode, 5);
    for (int p = 0; p < 5; ++p)
        for (int k = 0; k < 4; ++k) h.sliderlock[k][p] = r.u8();
    r.bytes(h.stamplow, 6);
    h.replayingspells = r.u8();

    const int n = h.nplayers;
    c.must(n >= 2 && n <= maxplayers);
    // Set even when the count is out of range. That is why decodegame must return on a bad header
    // before it loops over players.
    c.n = n;
    c.must(h.curplayer >= 0 && h.curplayer < n);
    c.must(h.viewlevel >= 0 && h.viewlevel < maplevels && h.viewrow >= 0 && h.viewrow <= 65 &&
           h.viewcol >= 0 && h.viewcol <= 65);
    c.place(h.sellevel, h.selrow, h.selcol);
    c.place(h.fromlevel, h.fromrow, h.fromcol);
    // Either the mark for no owner or a side of the file, the extra side n included; the current
    // player above must be below n.
    c.must(h.fromowner == noowner || (h.fromowner >= 0 && h.fromowner <= n));
    for (int p = 0; p < 6; ++p) c.place(h.savedviewlevel[p], h.savedviewrow[p], h.savedviewcol[p]);
    // These arrays have five entries whatever the player count, so all five are checked, also the
    // ones no player of this game uses.
    for (int p = 0; p < 5; ++p) {
        c.must(h.nextbook[p] <= 4 && h.lastbook[p] <= 4);
        c.must(h.minimapmode[p] <= 3);
    }
    c.should(h.knowledgemode == 'b' || h.knowledgemode == 'm' || h.knowledgemode == 'c', "knowledge mode");
    c.should(h.battledisplay == 1 || h.battledisplay == 2, "battle display");
    c.should(h.showmoves <= 1, "show-moves flag");
    c.should(h.turn >= 1, "turn");
}

// ------------------------------------------------------------------ 4

void putmap(savewriter& w, const gamestate& gs) {
    // The cells carry no coordinates: the order of level, row and column is all that places them,
    // so getmap has to run the same three loops.
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int col = 0; col < mapcols; ++col) {
                const mapcell& m = gs.map[l][r][col];
                w.i16(m.terrain), w.i16(m.display), w.i16(m.metal);
                w.u8(m.claim), w.u8(m.owner);
                w.block(m.known, 5);
                w.u8(m.mapcolour);
            }
    // Seven fields to a cell: three i16, claim, owner, the known bytes as one block, and the map
    // colour.
    w.check(blockmessage("4").c_str(), 7L * maplevels * maprows * mapcols);
}

void getmap(savereader& r, worldmap& map, checks& c) {
    // The map is built at its full size before reading, so each cell can be filled in place.
    map = makemap();
    const int n = c.n;
    for (int l = 0; l < maplevels; ++l)
        for (int row = 0; row < maprows; ++row)
            for (int col = 0; col < mapcols; ++col) {
                mapcell& m = map[l][row][col];
                m.terrain = r.i16(), m.display = r.i16(), m.metal = r.i16();
                m.claim = r.u8(), m.owner = r.u8();
                r.bytes(m.known, 5);
                m.mapcolour = r.u8();
                // The owner picks a player's colour: refuse what indexes
                // no side (none 10, a side, or a side farmed this turn +20).
                c.must(m.owner <= n || m.owner == noowner || (m.owner >= 20 && m.owner <= 20 + n));
                c.should(m.claim <= 2, "cell claim");
            }
}

// ------------------------------------------------------------------ 4.5, 4.6

void putmapevent(savewriter& w, const mapevent& e) {
    w.u8(e.kind), w.u8(e.effect), w.u8(e.level), w.u8(e.row), w.u8(e.col);
    for (uint8_t d : e.data) w.u8(d);
    w.i32(e.stamp);
    w.i16(e.displaybefore);
    w.i16(e.terrainbefore);
    w.check(blockmessage("4.6").c_str(), 13);
}

void getmapevent(savereader& r, mapevent& e, checks& c) {
    e.kind = r.u8(), e.effect = r.u8(), e.level = r.u8(), e.row = r.u8(), e.col = r.u8();
    r.bytes(e.data, 5);
    e.stamp = r.i32();
    e.displaybefore = r.i16();
    e.terrainbefore = r.i16();
    // The event keeps a cell and what that cell showed before, so a position off the map must
    // refuse the file; an unknown kind is only noted.
    c.place(e.level, e.row, e.col);
    c.should(e.kind == 1 || e.kind == 2 || e.kind == 4 || e.kind == 5, "map change kind");
}

// ------------------------------------------------------------------ 4.7, 5

void putcity(savewriter& w, const city& t) {
    w.text(t.name, 10);  // the first 10 of its 16 bytes, ended at the zero
    w.f32(t.population);
    w.u8(t.citylevel), w.u8(t.owner), w.u8(t.col), w.u8(t.row), w.u8(t.level), w.u8(t.cityview);
    w.u8(t.shipcol), w.u8(t.shiprow), w.u8(t.shiplevel);
    w.u8(t.lastpopcol), w.u8(t.lastpoprow), w.u8(t.lastpoplevel);
    w.u8(t.shipunits);
    w.u8(t.designstate1), w.u8(t.designstate2);
    w.u8(t.buildbody), w.u8(t.builditem1), w.u8(t.builditem2), w.u8(t.builditem3);
    w.i16(t.buildupkeep), w.i16(t.buildcost), w.i16(t.gathered);
    w.f32(t.shareproduction), w.f32(t.shareresearch), w.f32(t.sharelevel), w.f32(t.sharemagic);
    w.u8(t.lockproduction), w.u8(t.lockresearch), w.u8(t.lockfifth), w.u8(t.locklevel), w.u8(t.lockmagic);
    w.i32(t.levelpoints);
    w.i16(t.aibuild);
    w.u8(t.aibyte), w.u8(t.newcity), w.u8(t.productivity), w.u8(t.shippedpop);
    w.check(blockmessage("5").c_str(), 39);
}

// Fills a city that initcity has set up first, so that members the file does not hold have a
// defined value.
void getcity(savereader& r, city& t, int side, checks& c) {
    initcity(t);
    // The file gives only 10 of the name's bytes. Clearing the rest puts a zero after a name that
    // uses all 10, so it still ends.
    std::memset(t.name, 0, sizeof t.name);
    r.bytes(t.name, 10);  // a name of 10 stored characters ends after them
    t.population = r.f32();
    t.citylevel = r.u8(), t.owner = r.u8(), t.col = r.u8(), t.row = r.u8(), t.level = r.u8();
    t.cityview = r.u8();
    t.shipcol = r.u8(), t.shiprow = r.u8(), t.shiplevel = r.u8();
    t.lastpopcol = r.u8(), t.lastpoprow = r.u8(), t.lastpoplevel = r.u8();
    t.shipunits = r.u8();
    t.designstate1 = r.u8(), t.designstate2 = r.u8();
    t.buildbody = r.u8(), t.builditem1 = r.u8(), t.builditem2 = r.u8(), t.builditem3 = r.u8();
    t.buildupkeep = r.i16(), t.buildcost = r.i16(), t.gathered = r.i16();
    t.shareproduction = r.f32(), t.shareresearch = r.f32(), t.sharelevel = r.f32(), t.sharemagic = r.f32();
    t.lockproduction = r.u8(), t.lockresearch = r.u8(), t.lockfifth = r.u8(), t.locklevel = r.u8();
    t.lockmagic = r.u8();
    t.levelpoints = r.i32();
    t.aibuild = r.i16();
    t.aibyte = r.u8(), t.newcity = r.u8(), t.productivity = r.u8(), t.shippedpop = r.u8();
    c.place(t.level, t.row, t.col);
    // The shipping target and the last population target are checked even if the city ships
    // nothing, so a writer has to store valid positions there at all times.
    c.place(t.shiplevel, t.shiprow, t.shipcol);
    c.place(t.lastpoplevel, t.lastpoprow, t.lastpopcol);
    const uint8_t build[4] = {t.buildbody, t.builditem1, t.builditem2, t.builditem3};
    c.unit(build);
    c.owner(t.owner);
    // The owner should match the list the city came from. A mismatch is only noted here; the check
    // of the whole image at the end of decodegame has the last word.
    c.should(t.owner == side, "city owner");
}

// ------------------------------------------------------------------ 5.1-5.5

void putgroup(savewriter& w, const unitgroup& g) {
    w.i32(g.task), w.i32(g.role), w.i32(g.id);
    w.u8(g.col), w.u8(g.row), w.u8(g.level), w.u8(g.owner);
    // A standing mine order ('m', counted length 0) is stored as no order.
    const uint8_t length = g.orderstring ? g.orderlength : 0;
    w.u8(length);
    // Three i32 values, four position and owner bytes and the length make 8. The string itself is
    // left out of the tally because its length varies.
    w.check(blockmessage("5.2").c_str(), 8);
    w.uncounted(g.orderstring.get(), length);
    w.u8(g.work), w.u8(g.moves), w.u8(g.visibility);
    w.block(g.seenby, 5);
    w.u8(g.aihandled), w.u8(g.digflag);
    w.check(blockmessage("5.3").c_str(), 6);
    w.uncounted(&g.facing, 1);
    w.i16(int16_t(countmembers(g)));
    w.check(blockmessage("5.4").c_str(), 1);
    // The members are written head first and the reader appends them at the end, so their order is
    // the same after a load.
    for (const groupmember* m = g.firstmember.get(); m; m = m->next.get()) {
        w.u8(m->body), w.u8(m->item1), w.u8(m->item2), w.u8(m->item3);
        w.i16(m->hp), w.i16(m->upkeep);
        w.u8(m->moves);
        w.check(blockmessage("5.5").c_str(), 7);
    }
}

// Reads one group of the list of the given side. On a bad member count or a bad item it stops
// early and leaves the group half filled; decodegame then returns false because c.bad is set.
void getgroup(savereader& r, unitgroup& g, int side, checks& c) {
    initgroup(g);
    g.task = r.i32(), g.role = r.i32(), g.id = r.i32();
    g.col = r.u8(), g.row = r.u8(), g.level = r.u8(), g.owner = r.u8();
    const uint8_t length = r.u8();
    if (length > 0) {
        // The length is one byte, so 255 characters at most. The buffer is not ended with a zero,
        // which is why the length is handed on to setorders.
        char order[256];
        r.bytes(order, length);
        setorders(g, order, length);
    }
    g.work = r.u8(), g.moves = r.u8(), g.visibility = r.u8();
    r.bytes(g.seenby, 5);
    g.aihandled = r.u8(), g.digflag = r.u8();
    g.facing = r.u8();
    const int16_t members = r.i16();
    c.place(g.level, g.row, g.col);
    c.owner(g.owner);
    c.should(g.owner == side, "group owner");
    c.should(g.visibility == 'v' || g.visibility == 'i' || g.visibility == 't', "group visibility");
    // More than ten members is only an oddity. What limits the reading is the count check below,
    // at 9 bytes a member.
    c.should(members <= 10, "members in a group");
    if (!c.count(members, membersize, r)) return;
    for (int i = 0; i < members && !c.bad; ++i) {
        auto m = std::make_unique<groupmember>();
        m->body = r.u8(), m->item1 = r.u8(), m->item2 = r.u8(), m->item3 = r.u8();
        m->hp = r.i16(), m->upkeep = r.i16();
        m->moves = r.u8();
        c.item(m->body), c.item(m->item1), c.item(m->item2), c.item(m->item3);
        appendmember(g, std::move(m));
    }
}

// ------------------------------------------------------------------ 6

void putplayer(savewriter& w, const player& p) {
    w.text(p.name, 20);
    w.i16(p.citycounter);
    w.u8(p.human), w.u8(p.alive), w.u8(p.askengineer);
    w.i32(p.workers);
    w.i16(p.minesworked);
    w.i32(p.bronze), w.i32(p.iron), w.i32(p.mithril), w.i32(p.food);
    w.i32(p.playerextra1), w.i32(p.playerextra2);
    w.i32(p.magicpoints);
    // Two zero bytes and then the race, low byte first: race 3 gives 0, 0, 3, 0. The reader passes
    // over these four bytes and takes the race from the i16 that follows.
    const uint8_t spare[4] = {0, 0, uint8_t(p.race & 0xFF), uint8_t((p.race >> 8) & 0xFF)};
    w.block(spare, 4);
    w.i16(p.race);
    w.f32(p.shareproduction), w.f32(p.shareresearch), w.f32(p.sharefifth), w.f32(p.sharelevel),
        w.f32(p.sharemagic);
    w.f32(p.costlevel);
    w.u8(p.toldeliminated), w.u8(p.researchlocked);
    // A player without a research record is written with a blank one, so the block has the same
    // length for every player. After a load each player has a record.
    research blank;
    const research& rr = p.researchrecord ? *p.researchrecord : blank;
    w.u8(rr.alldone);
    w.i16(rr.race);
    for (int16_t v : rr.levels) w.i16(v);
    for (int32_t v : rr.points) w.i32(v);
    for (float v : rr.fractions) w.f32(v);
    for (float v : rr.aptitudes) w.f32(v);
    for (int32_t v : rr.thresholds) w.i32(v);
    for (int k : finishedorder) w.u8(rr.finished[k]);
    // The 26 single fields and six arrays of seven research areas: 26 + 42 = 68.
    w.check(blockmessage("6").c_str(), 68);
}

// Needs the two early checks on human and race, because both are used at once: the race to set up
// the research, and human by decodegame to tell whether a computer block follows for this player.
void getplayer(savereader& r, player& p, checks& c) {
    initplayer(p);
    r.bytes(p.name, 20);
    p.name[19] = 0;  // a name always ends inside its field
    p.citycounter = r.i16();
    p.human = r.u8(), p.alive = r.u8(), p.askengineer = r.u8();
    p.workers = r.i32();
    p.minesworked = r.i16();
    p.bronze = r.i32(), p.iron = r.i32(), p.mithril = r.i32(), p.food = r.i32();
    p.playerextra1 = r.i32(), p.playerextra2 = r.i32();
    p.magicpoints = r.i32();
    uint8_t spare[4];
    r.bytes(spare, 4);
    p.race = r.i16();
    p.shareproduction = r.f32(), p.shareresearch = r.f32(), p.sharefifth = r.f32();
    p.sharelevel = r.f32(), p.sharemagic = r.f32();
    p.costlevel = r.f32();
    p.toldeliminated = r.u8(), p.researchlocked = r.u8();
    c.must(p.human <= 1);
    c.must(p.race >= 0 && p.race <= extraside_race);
    p.researchrecord = std::make_unique<research>();
    research& rr = *p.researchrecord;
    // The research is set up from a race that is known to be in range: if anything has failed so
    // far, the extra side's race stands in, as the file will be refused anyway. The values read
    // below then replace the ones set here.
    initresearch(rr, c.bad ? extraside_race : p.race, false);
    rr.alldone = r.u8();
    rr.race = r.i16();
    for (auto& v : rr.levels) v = r.i16();
    for (auto& v : rr.points) v = r.i32();
    for (auto& v : rr.fractions) v = r.f32();
    for (auto& v : rr.aptitudes) v = r.f32();
    for (auto& v : rr.thresholds) v = r.i32();
    // Stored place 3 holds area 6, place 4 holds area 5, and so on back. As the table is its own
    // inverse, writer and reader can both index by it.
    for (int k : finishedorder) rr.finished[k] = r.u8();
    // Levels index the level names and costs: every area, not only the first.
    for (int16_t v : rr.levels) c.must(v >= 0 && v <= 5);
    c.must(rr.race >= 0 && rr.race <= extraside_race);
}

// ------------------------------------------------------------------ 7-10

void putcomputer(savewriter& w, const aiplayer& m, int n) {
    for (int l = 0; l < zonelevels; ++l)
        for (const auto& row : m.zones[l])
            for (const aizone& z : row) {
                w.uncounted(&z.ownstrength, 4), w.uncounted(&z.foreignstrength, 4);
                w.uncounted(&z.zonevalue, 2), w.uncounted(&z.zonecode, 2);
                w.uncounted(&z.armyletter, 1), w.uncounted(&z.landletter, 1);
                // The six values of a zone go in uncounted and are then counted as one, so the
                // check below is simply the number of zones.
                w.tally(1);
            }
    w.check(blockmessage("7").c_str(), zonelevels * zonerows * zonecols);
    // The linked lists carry no length, so they are walked once for the count and again for the
    // records. These counts are i32, so the i16 limit of the other lists does not apply to them.
    int32_t deposits = 0, targets = 0;
    for (const aideposit* d = m.deposits.get(); d; d = d->next.get()) ++deposits;
    for (const aitarget* t = m.targets.get(); t; t = t->next.get()) ++targets;
    w.i32(deposits);
    w.check(blockmessage("7.1").c_str(), 1);
    for (const aideposit* d = m.deposits.get(); d; d = d->next.get()) {
        w.u8(d->level), w.u8(d->row), w.u8(d->col), w.i16(d->kind), w.u8(d->mined), w.u8(d->worked);
        w.check(blockmessage("7.2").c_str(), 6);
    }
    w.i32(targets);
    w.check(blockmessage("7.3").c_str(), 1);
    for (const aitarget* t = m.targets.get(); t; t = t->next.get()) {
        w.u8(t->level), w.u8(t->row), w.u8(t->col), w.u8(t->distance);
        w.check(blockmessage("7.4").c_str(), 4);
    }
    w.u8(m.ailevel);
    w.f32(m.bronzedivisor), w.f32(m.irondivisor), w.f32(m.mithrildivisor), w.f32(m.fooddivisor);
    w.i32(m.totalstrength);
    w.i16(m.selfindex);
    w.u8(uint8_t(m.stance));
    w.i32(m.sparevalue);
    w.u8(uint8_t(m.temperament)), w.u8(uint8_t(m.researchfocus)), w.u8(m.researchdone), w.u8(m.playercount);
    w.i32(m.ownthreat);
    w.i16(m.citiesfounded), w.i16(m.workercount);
    w.u8(m.threatscale), w.u8(m.targetplayer);
    w.i32(m.fallbackbuilds);
    w.u8(m.mustering), w.u8(m.rallylevel), w.u8(m.rallyrow), w.u8(m.rallycol), w.u8(m.marching);
    w.u8(m.phasecount), w.u8(m.spareflag1), w.u8(m.spareflag2), w.u8(m.spareflag3), w.u8(m.spareflag4);
    w.check(blockmessage("8").c_str(), 29);
    for (int q = 0; q < n; ++q) {
        w.i32(m.threat[q]);
        const aiintel& i = m.intel[q];
        const uint8_t levels[6] = {i.weapons, i.engines, i.monsters, i.teleport, i.scrying, i.earth};
        w.uncounted(levels, 6);
        for (int32_t v : {i.population, i.bronze, i.iron, i.mithril, i.food}) w.uncounted(&v, 4);
        w.tally(1);
    }
    // Each player adds two: the threat as a counted field and the tally for the rest. With 4
    // players that is 8.
    w.check(blockmessage("9").c_str(), 2L * n);
    for (uint8_t e : m.explorelevels) w.u8(e);
    w.check(blockmessage("10").c_str(), 5);
}

// A computer player's object on its own, not yet linked to a game: made as
// a loaded game makes it (keeping the stored letters), released with it.
owned<aiplayer> loosecomputer(int p, int n) {
    // The plain delete would not be enough: freeaiplayer runs first on the object, then the memory
    // goes. The deleter is attached before initaiplayer is called, so the object is released in
    // the same way whatever happens after.
    owned<aiplayer> ai(new aiplayer, erasedelete{[](void* q) {
                           auto* a = static_cast<aiplayer*>(q);
                           freeaiplayer(*a);
                           delete a;
                       }});
    initaiplayer(*ai, p, nullptr, nullptr, nullptr, nullptr, 1, nullptr, n, nullptr);
    return ai;
}

// Fills an object that loosecomputer has made. An early return on a bad count leaves it partly
// read, with c.bad set to stop the caller's loop.
void getcomputer(savereader& r, aiplayer& m, checks& c) {
    for (int l = 0; l < zonelevels; ++l)
        for (auto& row : m.zones[l])
            for (aizone& z : row) {
                z.ownstrength = r.f32(), z.foreignstrength = r.f32();
                z.zonevalue = r.i16(), z.zonecode = r.i16();
                z.armyletter = r.u8(), z.landletter = r.u8();
            }
    // The lists in file order, appended at their ends.
    const int32_t deposits = r.i32();
    if (!c.count(deposits, depositsize, r)) return;
    // Points at the empty link where the next record goes. It starts at the list's head and moves
    // to each new node's next, so a record is added without walking the list: the first lands in
    // m.deposits, the second in the first one's next.
    std::unique_ptr<aideposit>* dtail = &m.deposits;
    for (int32_t i = 0; i < deposits; ++i) {
        auto d = std::make_unique<aideposit>();
        d->level = r.u8(), d->row = r.u8(), d->col = r.u8(), d->kind = r.i16(), d->mined = r.u8();
        d->worked = r.u8();
        c.place(d->level, d->row, d->col);
        // Taken before the node is moved into the list, as d is empty afterwards. After the loop
        // it points at the last record read.
        m.depositlast = d.get();
        *dtail = std::move(d);
        dtail = &(*dtail)->next;
    }
    // The cursor is not in the file; it starts again at the head. The targets below do the same.
    m.depositcursor = m.deposits.get();
    const int32_t targets = r.i32();
    if (!c.count(targets, targetsize, r)) return;
    std::unique_ptr<aitarget>* ttail = &m.targets;
    for (int32_t i = 0; i < targets; ++i) {
        auto t = std::make_unique<aitarget>();
        t->level = r.u8(), t->row = r.u8(), t->col = r.u8(), t->distance = r.u8();
        c.place(t->level, t->row, t->col);
        *ttail = std::move(t);
        ttail = &(*ttail)->next;
    }
    m.targetcursor = m.targets.get();
    m.ailevel = r.u8();
    m.bronzedivisor = r.f32(), m.irondivisor = r.f32(), m.mithrildivisor = r.f32(), m.fooddivisor = r.f32();
    m.totalstrength = r.i32();
    m.selfindex = r.i16();
    m.stance = char(r.u8());
    m.sparevalue = r.i32();
    m.temperament = char(r.u8()), m.researchfocus = char(r.u8());
    m.researchdone = r.u8(), m.playercount = r.u8();
    m.ownthreat = r.i32();
    m.citiesfounded = r.i16(), m.workercount = r.i16();
    m.threatscale = r.u8(), m.targetplayer = r.u8();
    m.fallbackbuilds = r.i32();
    m.mustering = r.u8(), m.rallylevel = r.u8(), m.rallyrow = r.u8(), m.rallycol = r.u8();
    m.marching = r.u8(), m.phasecount = r.u8();
    m.spareflag1 = r.u8(), m.spareflag2 = r.u8(), m.spareflag3 = r.u8(), m.spareflag4 = r.u8();
    for (int q = 0; q < c.n; ++q) {
        m.threat[q] = r.i32();
        aiintel& i = m.intel[q];
        i.weapons = r.u8(), i.engines = r.u8(), i.monsters = r.u8(), i.teleport = r.u8();
        i.scrying = r.u8(), i.earth = r.u8();
        i.population = r.i32(), i.bronze = r.i32(), i.iron = r.i32(), i.mithril = r.i32(), i.food = r.i32();
    }
    r.bytes(m.explorelevels, 5);
    // Its index, counts and letters index its tables and the players.
    if (!r.failed()) c.must(aiplayerissound(m, c.n));
}

// ------------------------------------------------------------------ 11-14

void putunitship(savewriter& w, const unitshipment& s) {
    w.u8(s.unit.body), w.u8(s.unit.item1), w.u8(s.unit.item2), w.u8(s.unit.item3);
    w.i16(s.unit.upkeep), w.i16(s.turnsleft);
    w.u8(s.destlevel), w.u8(s.destrow), w.u8(s.destcol);
    w.u8(s.sourcelevel), w.u8(s.sourcerow), w.u8(s.sourcecol);
    w.check(blockmessage("12").c_str(), 12);
}

// Both ends of the journey must lie on the map, the source as much as the destination. The turns
// left are taken as they stand.
void getunitship(savereader& r, unitshipment& s, checks& c) {
    s.unit.body = r.u8(), s.unit.item1 = r.u8(), s.unit.item2 = r.u8(), s.unit.item3 = r.u8();
    s.unit.upkeep = r.i16(), s.turnsleft = r.i16();
    s.destlevel = r.u8(), s.destrow = r.u8(), s.destcol = r.u8();
    s.sourcelevel = r.u8(), s.sourcerow = r.u8(), s.sourcecol = r.u8();
    const uint8_t u[4] = {s.unit.body, s.unit.item1, s.unit.item2, s.unit.item3};
    c.unit(u);
    c.place(s.destlevel, s.destrow, s.destcol);
    c.place(s.sourcelevel, s.sourcerow, s.sourcecol);
}

// Carries a number of citizens where the unit shipment has a unit, in 12 bytes and 8 fields.
void putpopship(savewriter& w, const popshipment& s) {
    w.i32(s.citizens), w.i16(s.turnsleft);
    w.u8(s.destlevel), w.u8(s.destrow), w.u8(s.destcol);
    w.u8(s.sourcelevel), w.u8(s.sourcerow), w.u8(s.sourcecol);
    w.check(blockmessage("14").c_str(), 8);
}

void getpopship(savereader& r, popshipment& s, checks& c) {
    s.citizens = r.i32(), s.turnsleft = r.i16();
    s.destlevel = r.u8(), s.destrow = r.u8(), s.destcol = r.u8();
    s.sourcelevel = r.u8(), s.sourcerow = r.u8(), s.sourcecol = r.u8();
    c.place(s.destlevel, s.destrow, s.destcol);
    c.place(s.sourcelevel, s.sourcerow, s.sourcecol);
}

// ------------------------------------------------------------------ 15, 16

void putmove(savewriter& w, const moveevent& e) {
    w.i32(e.groupid);
    w.u8(uint8_t(e.step));
    for (uint8_t u : e.unit) w.u8(u);
    w.u8(uint8_t(e.visibility)), w.u8(uint8_t(e.battle)), w.u8(e.owner);
    w.u8(e.endcol), w.u8(e.endrow), w.u8(e.endlevel);
    w.u8(e.startcol), w.u8(e.startrow), w.u8(e.startlevel);
    w.check(blockmessage("16").c_str(), 15);
}

// The owner here can also be the extra side n. Start and end are checked apart, and an unknown
// battle letter is noted without refusing the file.
void getmove(savereader& r, moveevent& e, checks& c) {
    e.groupid = r.i32();
    e.step = char(r.u8());
    r.bytes(e.unit, 4);
    e.visibility = char(r.u8()), e.battle = char(r.u8()), e.owner = r.u8();
    e.endcol = r.u8(), e.endrow = r.u8(), e.endlevel = r.u8();
    e.startcol = r.u8(), e.startrow = r.u8(), e.startlevel = r.u8();
    c.unit(e.unit);
    c.owner(e.owner);
    c.place(e.endlevel, e.endrow, e.endcol);
    c.place(e.startlevel, e.startrow, e.startcol);
    c.should(e.battle == 'c' || e.battle == 'n', "move's battle letter");
}

// ------------------------------------------------------------------ 17-22

// The members of a battle side: body, three items, hit points.
void putfighters(savewriter& w, const unitgroup* g, const char* block) {
    // A missing group writes nothing, to match the count of 0 that putbattle stores for it.
    for (const groupmember* m = g ? g->firstmember.get() : nullptr; m; m = m->next.get()) {
        w.u8(m->body), w.u8(m->item1), w.u8(m->item2), w.u8(m->item3), w.i16(m->hp);
        w.check(blockmessage(block).c_str(), 5);
    }
}

// Upkeep and moves are not stored for fighters, so they keep what a new groupmember starts with.
// The caller must have passed the count through c.count first.
void getfighters(savereader& r, unitgroup& g, int count, checks& c) {
    for (int i = 0; i < count && !c.bad; ++i) {
        auto m = std::make_unique<groupmember>();
        m->body = r.u8(), m->item1 = r.u8(), m->item2 = r.u8(), m->item3 = r.u8();
        m->hp = r.i16();
        c.item(m->body), c.item(m->item1), c.item(m->item2), c.item(m->item3);
        appendmember(g, std::move(m));
    }
}

// Returns an empty string or the message of the failure. Unlike the other records it holds a list
// of its own, whose count can be too large, so it needs a way to report that to putlist.
std::string putbattle(savewriter& w, const battleevent& b) {
    w.u8(b.attackerrace), w.u8(b.defenderrace), w.u8(b.col), w.u8(b.row), w.u8(b.level);
    w.f32(b.defencefactor);
    w.u8(uint8_t(b.kind));
    w.i32(b.seed);
    w.u8(b.retreat);
    w.check(blockmessage("18").c_str(), 9);
    // A battle of kind 'n' ends here, after 15 bytes. The reader stops at the same letter; any
    // other letter, known or not, means that the two sides follow.
    if (b.kind == 'n') return "";
    const unitgroup* a = b.attacker.get();
    w.i16(int16_t(a ? countmembers(*a) : 0));
    w.check(blockmessage("19").c_str(), 1);
    w.u8(a ? a->owner : 0);
    w.check(blockmessage("19.1").c_str(), 1);
    putfighters(w, a, "20");
    // The defenders: every unit of every group on the copied cell.
    std::vector<const unitgroup*> defenders;
    // The copied cell comes first, and the single group is used only without it. With neither, the
    // list stays empty and a count of 0 is written.
    if (b.defendercell) {
        for (const cellnode* n = b.defendercell->grouplist.get(); n; n = n->next.get())
            if (n->group) defenders.push_back(n->group);
    } else if (b.defendergroup) {
        defenders.push_back(b.defendergroup.get());
    }
    // Summed in a long so that the total can be tested before it is narrowed to an i16. Two groups
    // of 3 and 4 units are stored as one count of 7 and then seven fighters, with no mark where
    // one group ends.
    long e = 0;
    for (const unitgroup* g : defenders) e += countmembers(*g);
    if (e > maxcount) return blockmessage("21");
    w.i16(int16_t(e));
    w.check(blockmessage("21").c_str(), 1);
    for (const unitgroup* g : defenders) putfighters(w, g, "22");
    return "";
}

// Reads one battle from the list of the given watcher. The file holds no owner for the defenders,
// so the watcher is the side they are given to.
void getbattle(savereader& r, battleevent& b, int watcher, checks& c) {
    b.attackerrace = r.u8(), b.defenderrace = r.u8(), b.col = r.u8(), b.row = r.u8(), b.level = r.u8();
    b.defencefactor = r.f32();
    b.kind = char(r.u8());
    b.seed = r.i32();
    b.retreat = r.u8();
    c.place(b.level, b.row, b.col);
    c.must(b.attackerrace <= extraside_race && b.defenderrace <= extraside_race);
    c.should(b.kind == 'n' || b.kind == 's', "battle's side letter");
    // A bad position or race also ends the reading here, before any group is made from it.
    if (b.kind == 'n' || c.bad) return;
    const int16_t a = r.i16();
    const uint8_t owner = r.u8();
    c.owner(owner);
    if (!c.count(a, fightersize, r)) return;
    b.attacker = std::make_unique<unitgroup>();
    initgroup(*b.attacker);
    b.attacker->owner = owner;
    b.attacker->level = b.level, b.attacker->row = b.row, b.attacker->col = b.col;
    // If a fighter is bad this stops short, and the count check for the defenders then returns
    // false, so no second group is built.
    getfighters(r, *b.attacker, a, c);
    const int16_t e = r.i16();
    if (!c.count(e, fightersize, r)) return;
    // The defenders come back as one group of the watcher's on a cell of
    // their own.
    b.defendergroup = std::make_unique<unitgroup>();
    initgroup(*b.defendergroup);
    b.defendergroup->owner = uint8_t(watcher);
    b.defendergroup->level = b.level, b.defendergroup->row = b.row, b.defendergroup->col = b.col;
    getfighters(r, *b.defendergroup, e, c);
    b.defendercell = std::make_unique<mapcell>();
    initmapcell(*b.defendercell);
    // The cell gets a plain pointer, while b.defendergroup owns the group, so the two must stay
    // together. Saving such a battle again goes through the cell and finds the one group there.
    celladdgroup(*b.defendercell, b.defendergroup.get());
}

// ------------------------------------------------------------------ 23, 24

void putsighting(savewriter& w, const sighting& s) {
    w.i32(s.groupid);
    for (uint8_t u : s.unit) w.u8(u);
    w.u8(s.owner), w.u8(uint8_t(s.visibility)), w.u8(s.level), w.u8(s.row), w.u8(s.col);
    w.u8(uint8_t(s.kind));
    w.check(blockmessage("24").c_str(), 11);
}

void getsighting(savereader& r, sighting& s, checks& c) {
    s.groupid = r.i32();
    r.bytes(s.unit, 4);
    s.owner = r.u8(), s.visibility = char(r.u8()), s.level = r.u8(), s.row = r.u8(), s.col = r.u8();
    s.kind = char(r.u8());
    c.unit(s.unit);
    c.owner(s.owner);
    c.place(s.level, s.row, s.col);
    // strchr also finds the zero that ends the string, so a kind of 0 would pass without the
    // second test.
    c.should(std::strchr("shcgn", s.kind) && s.kind, "sighting kind");
}

// ------------------------------------------------------------------ lists

// One list of a player: its i16 count, then its records, head first.
template <class T, class Put>
bool putlist(savewriter& w, const listnode<T>* head, const char* countblock, std::string& failure, Put put) {
    long k = 0;
    // Nodes without an object are not counted, and the loop below skips them as well. The two
    // tests must agree: three nodes with one empty give a count of 2 and two records.
    for (const listnode<T>* n = head; n; n = n->next.get()) k += n->object != nullptr;
    if (k > maxcount) {
        // Tested before anything is written, since the cast to i16 would otherwise turn 32768 into
        // a negative count.
        failure = blockmessage(countblock);
        return false;
    }
    w.i16(int16_t(k));
    w.check(blockmessage(countblock).c_str(), 1);
    for (const listnode<T>* n = head; n; n = n->next.get())
        if (n->object) {
            std::string f = put(*n->object);
            if (!f.empty()) {
                failure = f;
                return false;
            }
        }
    return true;
}

template <class T, class Get>
void getlist(savereader& r, recordlist<T>& out, size_t recordsize, checks& c, Get get) {
    const int16_t k = r.i16();
    if (!c.count(k, recordsize, r)) return;
    out.reserve(size_t(k));
    for (int i = 0; i < k && !c.bad && !r.failed(); ++i) {
        owned<T> t = makeowned<T>();
        get(*t);
        out.push_back(std::move(t));
    }
}

template <class F>
auto done(F f) {
    return [f](const auto& x) {
        f(x);
        return std::string();
    };
}

}  // namespace

// Writes the whole game in a fixed order that decodegame repeats call for call. Returns an empty
// string on success; on failure it returns the message and leaves out as it was.
std::string encodegame(const gamestate& gs, const char* description, std::vector<uint8_t>& out) {
    savewriter w;
    w.bytes.reserve(savefixedsize + 65536);
    const int n = gs.nplayers;
    if (n < 1 || n > maxplayers || !gs.players || !gs.map) return blockmessage("1");
    putheader(w, headerof(gs, description));
    putmap(w, gs);
    std::string failure;
    auto put = [&w](auto f) { return done([&w, f](const auto& x) { f(w, x); }); };
    bool ok = true;
    // Map events and the later event and shipment lists exist for the players only, while cities
    // and groups have a list for each side from 0 to n. The ok in the loop conditions keeps the
    // first failure from being overwritten.
    for (int p = 0; p < n && ok; ++p)
        ok = putlist(w, gs.mapeventhead[p].get(), "4.5", failure, put(putmapevent));
    for (int s = 0; s <= n && ok; ++s) ok = putlist(w, gs.cityhead[s].get(), "4.7", failure, put(putcity));
    for (int s = 0; s <= n && ok; ++s) ok = putlist(w, gs.grouphead[s].get(), "5.1", failure, put(putgroup));
    if (!ok) return failure;
    for (int s = 0; s <= n; ++s) putplayer(w, gs.players[s]);
    // Only players flagged as computers get a block, and nothing in the file marks whose it is.
    // The reader works it out from the human flags in the player blocks, so those must come
    // before.
    for (int p = 0; p < n; ++p) {
        if (gs.players[p].human) continue;
        if (gs.ai[p]) {
            putcomputer(w, *gs.ai[p], n);
        } else {
            // A computer player without its object (one that lost its last
            // city keeps its slot empty): what a new one would remember.
            owned<aiplayer> blank = loosecomputer(p, n);
            // The reader expects a block for every computer player, so the empty slot must still
            // write one. These two letters are set by hand before the blank goes out; after a load
            // the slot is filled.
            blank->temperament = 'w', blank->researchfocus = 'n';
            putcomputer(w, *blank, n);
        }
    }
    for (int p = 0; p < n && ok; ++p)
        ok = putlist(w, gs.unitshiphead[p].get(), "11", failure, put(putunitship));
    for (int p = 0; p < n && ok; ++p)
        ok = putlist(w, gs.popshiphead[p].get(), "13", failure, put(putpopship));
    for (int p = 0; p < n && ok; ++p) ok = putlist(w, gs.movehead[p].get(), "15", failure, put(putmove));
    for (int p = 0; p < n && ok; ++p)
        ok = putlist(w, gs.battlehead[p].get(), "17", failure,
                     [&w](const battleevent& b) { return putbattle(w, b); });
    for (int p = 0; p < n && ok; ++p)
        ok = putlist(w, gs.sightinghead[p].get(), "23", failure, put(putsighting));
    if (!ok) return failure;
    // Field miscounts are collected in the writer and looked at once here, after all the blocks
    // and before the trailer.
    if (!w.failure.empty()) return w.failure;
    w.uncounted(&savetrailer, 4);
    out = std::move(w.bytes);
    return "";
}

// Checks the trailer, reads the blocks in the writer's order and ends with a check of the whole.
// On false, image may be partly filled and must not be used; message says why.
bool decodegame(const uint8_t* data, size_t size, saveimage& image, std::string& message) {
    int32_t trailer = 0;
    // Copied byte by byte because the end of the data need not be aligned for an int32_t. The size
    // test keeps the subtraction from running below zero.
    if (size >= 4) std::memcpy(&trailer, data + size - 4, 4);
    if (size < savefixedsize + 4 || size > savemaxsize || trailer != savetrailer) {
        message = badtrailertext;
        return false;
    }
    image = saveimage();
    // The reader ends before the trailer, so its last four bytes can never be taken for a record
    // or counted as space left.
    savereader r(data, size - 4);
    checks c;
    c.oddities = &image.oddities;
    getheader(r, image.header, c);
    // Set once ahead, so each return false from here on already carries the right message. Success
    // has to clear it at the end.
    message = badcontenttext;
    if (c.bad) return false;
    const int n = c.n;
    getmap(r, image.map, c);
    auto get = [&r, &c](auto f) { return [&r, &c, f](auto& x) { f(r, x, c); }; };
    for (int p = 0; p < n; ++p) getlist(r, image.mapevents[p], mapeventsize, c, get(getmapevent));
    for (int s = 0; s <= n; ++s)
        getlist(r, image.cities[s], citysize, c, [&r, &c, s](city& t) { getcity(r, t, s, c); });
    for (int s = 0; s <= n; ++s)
        getlist(r, image.groups[s], groupsize, c, [&r, &c, s](unitgroup& g) { getgroup(r, g, s, c); });
    // The player blocks have no count of their own to test, so a file that has already failed
    // stops here before they are made.
    if (c.bad || r.failed()) return false;
    // One more than the players, for the extra side; only the first n can have a computer block.
    image.players = std::make_unique<player[]>(size_t(n) + 1);
    for (int s = 0; s <= n && !c.bad; ++s) getplayer(r, image.players[s], c);
    if (c.bad || r.failed()) return false;
    for (int p = 0; p < n && !c.bad; ++p) {
        if (image.players[p].human) continue;
        image.computers[p] = loosecomputer(p, n);
        getcomputer(r, *image.computers[p], c);
    }
    // No return is needed between these lists: once c.bad is set, each getlist reads its count,
    // fails the count check and leaves its list empty.
    for (int p = 0; p < n; ++p) getlist(r, image.unitships[p], unitshipsize, c, get(getunitship));
    for (int p = 0; p < n; ++p) getlist(r, image.popships[p], popshipsize, c, get(getpopship));
    for (int p = 0; p < n; ++p) getlist(r, image.moves[p], movesize, c, get(getmove));
    for (int p = 0; p < n; ++p)
        getlist(r, image.battles[p], battlesize, c, [&r, &c, p](battleevent& b) { getbattle(r, b, p, c); });
    for (int p = 0; p < n; ++p) getlist(r, image.sightings[p], sightingsize, c, get(getsighting));
    // The records must end exactly at the trailer.
    if (c.bad || r.failed() || r.left() != 0) return false;
    // Mended: a file that read whole was loaded even when its records broke
    // the game's own rules (a city off its city cell, a group in another
    // side's list, negative metal or hit points, a group without units), and
    // the game played on from nonsense.
    if (!checkimage(image).empty()) return false;
    message.clear();
    return true;
}
