/*
 * Audits a game state and boils it down to one number, changing nothing in it. checkinvariants
 * goes player by player through groups, cities, stocks and the remaining lists, then over the map
 * cells, and gathers each broken rule as a line of text. The record checks can also be called
 * singly with a caller's own list of lines. statedigest hashes the turn, the random seed, the map
 * and the players' holdings in a fixed order, so that two states can be compared by their digests.
 */
#include "rules/invariants.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "rules/shipments.h"
#include "world/gamestate.h"
#include "world/random.h"

namespace {

constexpr float mostpeople = 1.0e6f;  // far beyond any growth a game reaches
constexpr int longestlist = 1000000;  // a chain this long has a loop

// Formats into the caller's vector, which must outlive the report. A message longer than 159
// characters is cut off, not overrun.
struct report {
    std::vector<std::string>& lines;
    template <class... A>
    void add(const char* format, A... args) {
        char line[160];
        std::snprintf(line, sizeof line, format, args...);
        lines.emplace_back(line);
    }
};

// The chain from head ends, has tail as its last node and holds the cursor
// (when there is one). Gives the nodes in order.
template <class T>
std::vector<const listnode<T>*> walk(report& out, const char* what, int p, const std::unique_ptr<listnode<T>>& head,
                                     const listnode<T>* tail, const listnode<T>* cursor) {
    std::vector<const listnode<T>*> nodes;
    for (const listnode<T>* n = head.get(); n; n = n->next.get()) {
        // A looping chain is given up here, without the tail and cursor tests, because it has no
        // last node to compare with.
        if (int(nodes.size()) >= longestlist) {
            out.add("player %d: the %s list does not end", p, what);
            return nodes;
        }
        // The node is still kept in the result, so callers have to test object themselves before
        // using it.
        if (!n->object) out.add("player %d: a %s node without its record", p, what);
        nodes.push_back(n);
    }
    // An empty list must have a null tail; one left pointing at a removed node is reported.
    const listnode<T>* last = nodes.empty() ? nullptr : nodes.back();
    if (tail != last) out.add("player %d: the %s list's tail is not its last node", p, what);
    // A null cursor is allowed and counts as found; otherwise it must be one of the nodes just
    // walked.
    bool found = cursor == nullptr;
    for (const auto* n : nodes) found = found || n == cursor;
    if (!found) out.add("player %d: the %s list's cursor is off the list", p, what);
    return nodes;
}

void checkmembers(report& out, int p, const unitgroup& g) {
    const groupmember* last = nullptr;
    bool cursorfound = g.membercursor == nullptr;
    int n = 0;
    // The bound on n ends the walk even when the members form a loop.
    for (const groupmember* m = g.firstmember.get(); m && n < longestlist; m = m->next.get(), ++n) {
        last = m;
        cursorfound = cursorfound || m == g.membercursor;
        if (m->hp < 0) out.add("player %d group %d: a member with %d hit points", p, g.id, m->hp);
    }
    if (n == 0) out.add("player %d group %d: no members", p, g.id);
    if (g.lastmember != last) out.add("player %d group %d: lastmember is not the last member", p, g.id);
    if (!cursorfound) out.add("player %d group %d: the member cursor is off the group", p, g.id);
}

bool celllists(const mapcell& cell, const unitgroup* g) {
    for (const cellnode* n = cell.grouplist.get(); n; n = n->next.get())
        if (n->group == g) return true;
    return false;
}

void checkgroups(report& out, const gamestate& gs, int p, std::unordered_set<const unitgroup*>& all) {
    auto nodes = walk(out, "group", p, gs.grouphead[p], gs.grouptail[p], gs.groupcursor[p]);
    for (const groupnode* n : nodes) {
        const unitgroup* g = n->object.get();
        if (!g) continue;
        // Entered before its own checks, so that a group with a bad position is not reported a
        // second time by checkcells as belonging to nobody.
        all.insert(g);
        // False means the position is off the map, and the cell lookup below would then index
        // outside it.
        if (!checkgrouprecord(out.lines, p, *g)) continue;
        if (!celllists(gs.map[g->level][g->row][g->col], g))
            out.add("player %d group %d: its cell (%d,%d,%d) does not list it", p, g->id, g->level, g->row, g->col);
    }
}

// Every cell lists only live groups that stand there, each once.
void checkcells(report& out, const gamestate& gs, const std::unordered_set<const unitgroup*>& all) {
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c) {
                const mapcell& cell = gs.map[l][r][c];
                bool cursorfound = cell.listcursor == nullptr;
                std::unordered_set<const unitgroup*> here;
                for (const cellnode* n = cell.grouplist.get(); n; n = n->next.get()) {
                    cursorfound = cursorfound || n == cell.listcursor;
                    // Only the pointer's value is compared at this point. A group found in no
                    // player's list may no longer exist, so the loop moves on before reading its
                    // id or position.
                    if (!all.count(n->group)) {
                        out.add("cell (%d,%d,%d): lists a group that is in no player's list", l, r, c);
                        continue;
                    }
                    // insert gives false for a group already met in this cell, so a group listed
                    // three times yields two lines.
                    if (!here.insert(n->group).second) out.add("cell (%d,%d,%d): lists a group twice", l, r, c);
                    if (n->group->level != l || n->group->row != r || n->group->col != c)
                        out.add("cell (%d,%d,%d): lists group %d that stands elsewhere", l, r, c, n->group->id);
                }
                if (!cursorfound) out.add("cell (%d,%d,%d): its list cursor is off the list", l, r, c);
                checkcellrecord(out.lines, l, r, c, cell);
            }
}

void checkcities(report& out, const gamestate& gs, int p) {
    auto nodes = walk(out, "city", p, gs.cityhead[p], gs.citytail[p], gs.citycursor[p]);
    for (const citynode* n : nodes)
        if (n->object) checkcityrecord(out.lines, gs.map, p, *n->object);
}

// Only the shape of these lists is checked, that is their end, tail, cursor and missing records;
// the contents of the records are not looked at.
void checklists(report& out, const gamestate& gs, int p) {
    walk(out, "unit shipment", p, gs.unitshiphead[p], gs.unitshiptail[p], gs.unitshipcursor[p]);
    walk(out, "population shipment", p, gs.popshiphead[p], gs.popshiptail[p], gs.popshipcursor[p]);
    walk(out, "move event", p, gs.movehead[p], gs.movetail[p], gs.movecursor[p]);
    walk(out, "battle event", p, gs.battlehead[p], gs.battletail[p], gs.battlecursor[p]);
    walk(out, "sighting", p, gs.sightinghead[p], gs.sightingtail[p], gs.sightingcursor[p]);
    // Map events have no cursor. The null is given a type because the template cannot deduce its
    // node type from a bare nullptr.
    walk(out, "map event", p, gs.mapeventhead[p], gs.mapeventtail[p], static_cast<const mapeventnode*>(nullptr));
}

struct hasher {
    uint64_t h = 1469598103934665603ull;
    // Takes the eight bytes from the lowest up, by shifting, so the result does not depend on the
    // machine's byte order. Each byte is mixed into the running value, which makes the order of
    // the calls part of the digest.
    void add(uint64_t v) {
        for (int k = 0; k < 8; ++k) h = (h ^ ((v >> (8 * k)) & 0xFF)) * 1099511628211ull;
    }
    // Hashes the exact bits, so even the smallest difference between two floats shows. Integers
    // must be cast to uint64_t by the caller, since a plain int would suit both overloads equally
    // and not compile.
    void add(float v) {
        uint32_t bits;
        static_assert(sizeof bits == sizeof v);
        std::memcpy(&bits, &v, sizeof bits);
        add(uint64_t(bits));
    }
};

}  // namespace

// Returns false only for a group off the map, whose members are then left unchecked. A wrong owner
// or a length without orders is reported but still gives true.
bool checkgrouprecord(std::vector<std::string>& lines, int p, const unitgroup& g) {
    report out{lines};
    if (g.owner != p) out.add("player %d group %d: owned by %d", p, g.id, g.owner);
    if (g.orderlength && !g.orderstring) out.add("player %d group %d: a length without orders", p, g.id);
    if (!onmap(g.level, g.row, g.col)) {
        out.add("player %d group %d: off the map", p, g.id);
        return false;
    }
    checkmembers(out, p, g);
    return true;
}

// The population test is a negated range: NaN fails both comparisons and so is reported like zero
// or a negative number.
void checkcityrecord(std::vector<std::string>& lines, const worldmap& map, int p, const city& c) {
    report out{lines};
    // A city that builds a unit at just over three people is left with a
    // fraction of one, and halving for settlers can leave under one: only
    // none at all is unsound.
    if (!(c.population > 0.0f && c.population <= mostpeople) || !std::isfinite(c.population))
        out.add("player %d %s: %g people", p, c.name, double(c.population));
    if (!onmap(c.level, c.row, c.col)) {
        out.add("player %d %s: off the map", p, c.name);
        return;
    }
    // Reached only for a position on the map. The cell must be city terrain with the plain owner
    // number, so a mark added to the owner counts as a fault too.
    const mapcell& cell = map[c.level][c.row][c.col];
    if (cell.terrain != terraincity || cell.owner != p)
        out.add("player %d %s: stands on terrain %d owned by %d", p, c.name, cell.terrain, cell.owner);
}

// Zero is a sound stock; only values below it are reported.
void checkplayerstocks(std::vector<std::string>& lines, int p, const player& pl) {
    report out{lines};
    const struct {
        const char* name;
        int32_t value;
    } stocks[] = {{"bronze", pl.bronze},      {"iron", pl.iron},          {"mithril", pl.mithril},
                  {"food", pl.food},          {"magic", pl.magicpoints},  {"mines worked", pl.minesworked}};
    for (auto& s : stocks)
        if (s.value < 0) out.add("player %d: %d %s", p, s.value, s.name);
}

void checkcellrecord(std::vector<std::string>& lines, int level, int row, int col, const mapcell& cell) {
    report out{lines};
    if (cell.metal < 0) out.add("cell (%d,%d,%d): %d metal", level, row, col, cell.metal);
}

std::vector<std::string> checkinvariants(const gamestate& gs) {
    std::vector<std::string> lines;
    report out{lines};
    // Without players or a map there is nothing to check, and the empty result looks the same as
    // that of a sound state.
    if (!gs.players || !gs.map) return lines;
    std::unordered_set<const unitgroup*> all;
    // Runs up to and including nplayers, to take in the extra side, but stays within the slots of
    // the list arrays.
    for (int p = 0; p <= gs.nplayers && p < playerslots; ++p) {
        checkgroups(out, gs, p, all);
        checkcities(out, gs, p);
        checkplayerstocks(lines, p, gs.players[p]);
        checklists(out, gs, p);
    }
    // Must wait until the loop above has collected the groups of every side, or cells holding a
    // later player's groups would be reported.
    checkcells(out, gs, all);
    return lines;
}

uint64_t statedigest(const gamestate& gs) {
    hasher h;
    h.add(uint64_t(gs.turn));
    // The step through uint32_t keeps a negative number to its low 32 bits, so -1 goes in as
    // 0xFFFFFFFF without sign bits above it.
    h.add(uint64_t(uint32_t(gs.curplayer)));
    h.add(uint64_t(uint32_t(randomseed)));
    if (!gs.players || !gs.map) return h.h;
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c) {
                const mapcell& m = gs.map[l][r][c];
                // Five fields share one word: terrain in bits 0-15, display 16-31, metal 32-47,
                // claim 48-55 and owner 56-63. The casts to uint16_t stop a negative value from
                // spilling ones over the fields above it.
                h.add(uint64_t(uint16_t(m.terrain)) | uint64_t(uint16_t(m.display)) << 16 |
                      uint64_t(uint16_t(m.metal)) << 32 | uint64_t(m.claim) << 48 | uint64_t(m.owner) << 56);
                for (uint8_t k : m.known) h.add(uint64_t(k));
            }
    for (int p = 0; p <= gs.nplayers && p < playerslots; ++p) {
        const player& pl = gs.players[p];
        for (int32_t v : {pl.bronze, pl.iron, pl.mithril, pl.food, pl.magicpoints, pl.workers})
            h.add(uint64_t(uint32_t(v)));
        h.add(uint64_t(pl.alive) | uint64_t(uint16_t(pl.minesworked)) << 8);
        // Groups go in as they are linked, so the same groups in another order give another
        // digest. The nodes are used without a test for a missing record, which checkinvariants
        // reports.
        for (const groupnode* n = gs.grouphead[p].get(); n; n = n->next.get()) {
            const unitgroup& g = *n->object;
            h.add(uint64_t(g.col) | uint64_t(g.row) << 8 | uint64_t(g.level) << 16 | uint64_t(g.moves) << 24 |
                  uint64_t(g.work) << 32 | uint64_t(g.orderlength) << 40);
            for (const groupmember* m = g.firstmember.get(); m; m = m->next.get())
                h.add(uint64_t(m->body) | uint64_t(m->item1) << 8 | uint64_t(uint16_t(m->hp)) << 16 |
                      uint64_t(m->moves) << 32 | uint64_t(uint16_t(m->upkeep)) << 40);
        }
        for (const citynode* n = gs.cityhead[p].get(); n; n = n->next.get()) {
            const city& c = *n->object;
            h.add(c.population);
            h.add(uint64_t(uint16_t(c.gathered)) | uint64_t(uint16_t(c.buildcost)) << 16 |
                  uint64_t(c.citylevel) << 32);
        }
        // Citizens fill the low 32 bits and the turns left sit above them: 500 people due in 3
        // turns go in as 3 * 2^32 + 500.
        for (const popshipnode* n = gs.popshiphead[p].get(); n; n = n->next.get())
            h.add(uint64_t(uint32_t(n->object->citizens)) | uint64_t(uint16_t(n->object->turnsleft)) << 32);
        for (const unitshipnode* n = gs.unitshiphead[p].get(); n; n = n->next.get())
            h.add(uint64_t(n->object->unit.body) | uint64_t(uint16_t(n->object->turnsleft)) << 32);
    }
    return h.h;
}
