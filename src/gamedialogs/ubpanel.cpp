/*
 * Turns the current design into the numbers on the panel and plays a looping animation for the
 * item picked in the open category. A redraw goes through drawubpanel, which picks a preview
 * number, loads its animation, writes the labels and draws the figure. The animation lives in one
 * file-level state: loadpreview fills it, steppreview shows one picture per call and moves on, and
 * freepreview empties it. loadpreviewoverlay has to run before the overlay can appear, since both
 * the empty preview and the animated pictures take it from that state.
 */
#include "gamedialogs/ubpanel.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "gamedialogs/buildestimate.h"
#include "gamedialogs/figurepicture.h"
#include "gamedialogs/ubdlg.h"
#include "platform/lzss.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/picbuf.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "platform/sprite.h"
#include "rules/workforce.h"
#include "world/gamestate.h"

namespace {

// Indexed by preview number. The first entries also serve item 20, for which previewnumber can
// give the player's race instead: race 3 leads to anim\wgak.fin.
const char* const previewnames[81] = {
    "wtro", "whum", "wberg", "wgak", "wnam", "wtar", "wadv", "wdwar", "wspear", "bow", "crbow", "dagger", "spr",
    "sword", "katana", "bow", "crbow", "fgun", "frif", "cata", "Wizard", "Cannon", "eng", "dagger", "spr", "Sword",
    "Katana", "Bow", "Crbow", "Fgun", "Frif", "revol", "Rif", "Smg", "Arifle", "Sniper", "Rocket", "Cannon", "Buggy",
    "Tank", "Artil", "Sart", "Eng", "Dagger", "Spr", "Sword", "Katana", "Bow", "Crbow", "Fgun", "FRif", "revol", "rif",
    "Smg", "ARifle", "Sniper", "Rocket", "Cannon", "Buggy", "Tank", "Artil", "SArt", "Eng", "Balthi", "Toad", "Mun",
    "Tor", "lBr", "Bpl", "Chain", "Ful", "Bpl", "Chain", "Ful", "Flj", "Fl", "Bpl", "Chain", "Ful", "Flj", "Fl",
};

// The preview: the animation read whole, its pictures, the next to show.
struct previewstate {
    bool on = false;
    // The offsets in items point into these bytes, so the two must be replaced and cleared
    // together.
    std::vector<uint8_t> data;
    std::vector<finitem> items;
    int32_t frame = 0;
    // The overlay sprite: its size and rows (none when missing or bad).
    int32_t overlayw = 0, overlayh = 0;
    std::vector<uint8_t> overlay;
};
previewstate preview;

// Item 0 means an empty slot and gives null, as does a number outside the table, so callers test
// the result before use.
const itemstat* item(const gamestate& gs, int n) {
    return gs.itemtable && n > 0 && n < itemcount ? &gs.itemtable[n] : nullptr;
}

// The buffer must hold previeww * previewh bytes. The negative start puts the sprite's first 11
// columns and 2 rows outside it.
void drawoverlay(uint8_t* buffer) {
    if (preview.overlay.empty()) return;
    blitsprite(preview.overlay.data(), preview.overlayw, preview.overlayh, buffer, -11, -2, previeww, previewh);
}

// Reads a whole file, or nothing.
std::vector<uint8_t> readwhole(const char* name) {
    std::vector<uint8_t> out;
    std::unique_ptr<FILE, int (*)(FILE*)> f(machine::dosopen(name, "rb"), std::fclose);
    if (!f) return out;
    uint8_t block[4096];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, f.get())) > 0) out.insert(out.end(), block, block + n);
    return out;
}

// The bytes are widened to unsigned before shifting, so a high top byte cannot overflow a signed
// int. Bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
int32_t le32(const uint8_t* p) { return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24); }

}  // namespace

std::string previewfile(int32_t n) {
    if (n < 0 || n > 80 || n == 20) return "";
    return std::string("anim\\") + previewnames[n] + ".fin";
}

void loadpreviewoverlay() {
    preview.overlay.clear();
    preview.overlayw = preview.overlayh = 0;
    // The overlay is checked before it is used: the magic, a first frame
    // whose header and rows lie inside the file, a size of at most 255.
    std::vector<uint8_t> f = readwhole("anim\\ubspr.spr");
    // 7 bytes of magic, 768 skipped bytes and a 4-byte count make 779. The count therefore sits at
    // 775, and the 20-byte frame header puts the rows at 799.
    const size_t head = 7 + 768 + 4;
    if (f.size() >= head + 20 && std::memcmp(f.data(), "sprites", 7) == 0 && le32(&f[775]) >= 1) {
        int32_t w = f[head + 8], h = f[head + 12], size = le32(&f[head + 16]);
        // The subtraction cannot wrap, because the test above already requires head + 20 bytes.
        if (w > 0 && h > 0 && size > 0 && size_t(size) <= f.size() - head - 20 &&
            spriterowsvalid(&f[head + 20], size_t(size), w, h)) {
            preview.overlay.assign(f.begin() + long(head + 20), f.begin() + long(head + 20) + size);
            preview.overlayw = w, preview.overlayh = h;
        }
    }
    // Showing the empty preview switches the animation off but keeps its data, so restoring the
    // flag lets a loaded animation carry on.
    bool was = preview.on;
    loadpreview(emptypreview);
    preview.on = was;
}

// The empty preview is drawn at once, while an animation is only loaded here and first appears
// with the next steppreview. A number without a file leaves the present preview as it is.
void loadpreview(int32_t n) {
    if (n == emptypreview) {
        preview.on = false;
        std::vector<uint8_t> buf(size_t(previeww) * previewh, 0);
        drawoverlay(buf.data());
        liftcursor();
        blitrect(buf.data(), previeww, previewh, previewx, previewy);
        dropcursor();
        return;
    }
    if (n == 20 || n < 0 || n > 80) return;
    preview.items.clear();
    preview.data = readwhole(previewfile(n).c_str());
    preview.frame = 0;
    // A missing or damaged animation, or pictures of another size, give the
    // empty preview.
    bool good = false;
    // The set is read from memory rather than from the file, so the bytes stay at hand for
    // steppreview to unpack later. Empty data skips fmemopen, which may refuse a size of 0.
    if (FILE* mf = preview.data.empty() ? nullptr : fmemopen(preview.data.data(), preview.data.size(), "rb")) {
        good = readfinset(mf, preview.items, nullptr, false) == finstatus::ok && !preview.items.empty();
        std::fclose(mf);
    }
    // drawoverlay assumes rows of previeww pixels, so a single picture of another size rejects the
    // whole animation.
    for (const finitem& it : preview.items) good = good && it.w == previeww && it.h == previewh;
    if (!good) {
        preview.items.clear();
        preview.data.clear();
        // This goes only one level deep, as emptypreview returns before any file is read.
        loadpreview(emptypreview);
        return;
    }
    preview.on = true;
}

void steppreview(const ubdlg& u) {
    if (!preview.on || preview.items.empty()) return;
    const finitem& it = preview.items[size_t(preview.frame) % preview.items.size()];
    // The margin of 25 also catches a pointer just left of or above the picture: x from 282 to 559
    // and y from 210 to 423 count. Elsewhere the cursor can stay on screen during the copy.
    bool overlap = false;
    if (const mousestate* m = u.base.mouse)
        overlap = m->x > previewx - 25 && m->x < previewx + it.w && m->y > previewy - 25 && m->y < previewy + it.h;
    if (size_t(it.offset) + size_t(it.size) <= preview.data.size())
        unpack(preview.data.data() + it.offset, uint32_t(it.size), uint32_t(it.w) * uint32_t(it.h));
    // Unpacking overwrites picbuf, so the overlay has to be drawn in again for each picture,
    // before the copy to the screen.
    drawoverlay(picbuf);
    syncretrace();
    if (overlap) liftcursor();
    blitrect(picbuf, it.w, it.h, previewx, previewy);
    if (overlap) dropcursor();
    if (++preview.frame >= int32_t(preview.items.size())) preview.frame = 0;
}

// The overlay goes too, so loadpreviewoverlay must run again before the next use.
void freepreview() {
    preview.data.clear();
    preview.items.clear();
    preview.on = false;
    preview.overlay.clear();
    preview.overlayw = preview.overlayh = 0;
}

bool previewplaying() { return preview.on; }
int32_t previewpictures() { return int32_t(preview.items.size()); }

// The body gives the starting values, then weapon, armour, mount and crew are applied in that
// order. The order matters, because a value whose add flag is 0 replaces all that came before:
// body attack 2, a weapon of 5 without the flag and a mount of 1 with it give 6.
designstats statsofdesign(const ubdlg& u) {
    const gamestate& gs = *u.gs;
    designstats s;
    int16_t m = highestmagiclevel(gs, gs.curplayer);
    auto combine = [&](const itemstat& it) {
        auto pair = [](int32_t& v, int16_t value, int16_t add) { v = add ? v + value : value; };
        pair(s.attack, it.attack, it.attackadd);
        pair(s.defence, it.defence, it.defenceadd);
        pair(s.hp, it.hp, it.hpadd);
        pair(s.moves, it.moves, it.movesadd);
        pair(s.combatmove, it.combatmove, it.combatmoveadd);
        pair(s.range, it.range, it.rangeadd);
        pair(s.rangedattack, it.rangedattack, it.rangedattackadd);
    };
    if (gs.itemtable) {
        const itemstat& body = gs.itemtable[u.design[designbody] < itemcount ? u.design[designbody] : 0];
        s.attack = body.attack, s.defence = body.defence, s.hp = body.hp, s.moves = body.moves;
        s.combatmove = body.combatmove, s.range = body.range, s.rangedattack = body.rangedattack;
        // rangedattackadd does two jobs: being nonzero makes the ranged attack add up, and its
        // number is the hit chance.
        s.hitchance = body.rangedattackadd;
    }
    for (int slot : {designweapon, designarmour, designmount}) {
        const itemstat* it = u.design[slot] ? item(gs, u.design[slot]) : nullptr;
        if (!it) continue;
        combine(*it);
        if (s.rangedattack > 1) s.hitchance = it->rangedattackadd;
    }
    const itemstat* crew = u.design[designcrew] ? item(gs, u.design[designcrew]) : nullptr;
    if (crew) {
        combine(*crew);
        if (crew->rangedattackadd > 1) s.hitchance = crew->rangedattackadd;
        // Crew of class 12 take these values from the magic level, replacing what body and items
        // gave. Level 3 gives defence 5 (from 5.5), range 6 and ranged attack 7 (from 7.5).
        if (crew->itemclass == 12) {
            s.defence = int32_t(float(m) * 1.5f + 1);
            s.range = m * 2;
            s.rangedattack = int32_t(float(m) * 2.5f);
        }
    }
    const itemstat* weapon = u.design[designweapon] ? item(gs, u.design[designweapon]) : nullptr;
    // Only a weapon or crew makes the unit ranged; range from the body, armour or mount alone is
    // reset to 0.
    bool ranged = (weapon && weapon->range >= 1) || (crew && (crew->range >= 1 || crew->itemclass == 12));
    if (!ranged) s.range = s.rangedattack = 0;
    if (s.moves < 1) s.moves = 1;
    if (s.combatmove < 1) s.combatmove = 1;
    return s;
}

int32_t previewnumber(const ubdlg& u) {
    const gamestate& gs = *u.gs;
    int a = 0;
    switch (u.designkind) {
    case 1: a = u.design[designweapon]; break;
    case 2: a = u.design[designarmour]; break;
    case 3: a = u.design[designcrew]; break;
    case 4: a = u.design[designmount]; break;
    default: break;
    }
    // An empty slot or a designkind outside 1 to 4 leaves this null and ends in emptypreview, as
    // does an item whose metal does not suit the tier.
    const itemstat* it = item(gs, a);
    if (a == 20 && u.designtier == 1) return gs.players[gs.curplayer].race;
    if (u.designtier == 1 && it && it->ironcost == 0 && it->mithrilcost == 0) return a;
    if (u.designtier == 2 && it && it->ironcost != 0) return a;
    if (u.designtier == 3 && it && it->mithrilcost != 0) return a;
    return emptypreview;
}

void panellabeltext(const ubdlg& u, int label, char* out, int size) {
    designstats s = statsofdesign(u);
    // Ending the text first makes a metal that is not allowed, or an unknown label, come out
    // empty. The buffer needs room for at least one character.
    out[0] = 0;
    switch (label) {
    case 0: std::snprintf(out, size_t(size), "%d", int(u.bronzecost)); break;
    case 1: if (u.ironallowed) std::snprintf(out, size_t(size), "%d", int(u.ironcost)); break;
    case 2: if (u.mithrilallowed) std::snprintf(out, size_t(size), "%d", int(u.mithrilcost)); break;
    case 3: std::snprintf(out, size_t(size), "%d", int(u.productioncost)); break;
    case 4: {
        const city& c = *u.gs->selcity;
        float g = growthfactor(c.population, u.gs->players[u.gs->curplayer].race);
        float rate = productionrate(c, c.shareproduction, g, u.gs->labourleft + u.gs->mineleft - 1.0f);
        buildturnstext(out, size_t(size), u.productioncost, c.gathered, rate);
        break;
    }
    case 5: std::snprintf(out, size_t(size), "%d", int(s.hp)); break;
    case 6: std::snprintf(out, size_t(size), "%d:%d", int(s.moves), int(s.combatmove)); break;
    case 7:
        if (s.range < 1) std::snprintf(out, size_t(size), "NA");
        else std::snprintf(out, size_t(size), "%d", int(s.range));
        break;
    case 8:
        // A hit chance of 10 or less is left out, which covers a plain add flag of 1. Ranged
        // attack 7 shows as "7:60" with chance 60, but as "7" with chance 1.
        if (s.rangedattack == 0) std::snprintf(out, size_t(size), "%d", int(s.attack));
        else if (s.hitchance > 10) std::snprintf(out, size_t(size), "%d:%d", int(s.rangedattack), int(s.hitchance));
        else std::snprintf(out, size_t(size), "%d", int(s.rangedattack));
        break;
    case 9: std::snprintf(out, size_t(size), "%d", int(s.defence)); break;
    // Whole-number division: a cost of 45 gives 2 + 1 = 3, and a cost of 0 still gives 1.
    case 10: std::snprintf(out, size_t(size), "%d", int(u.productioncost / 20 + 1)); break;
    default: break;
    }
}

void drawubpanel(ubdlg& u) {
    // Loading resets the frame, so a redraw starts the animation again from its first picture.
    loadpreview(previewnumber(u));
    for (int k = 0; k <= 10 && size_t(k) < u.base.labels.size(); ++k) {
        panellabeltext(u, k, u.textbuffer, int(sizeof u.textbuffer));
        if ((k == 1 && !u.ironallowed) || (k == 2 && !u.mithrilallowed)) continue;
        writelabel(u.base.labels[size_t(k)], u.textbuffer);
    }
    if (u.productioncost != 0) drawdesign(u);
}

void drawdesign(ubdlg& u) {
    dialog& d = u.base;
    // The figure goes into button 10, so a layout with fewer than 11 buttons draws none.
    if (d.buttons.size() <= 10) return;
    uint8_t look[4];
    designlook(u, look);
    unitlook l{look[0], look[1], look[2], look[3]};
    uint32_t flags = uint32_t(u.gs->players[u.gs->curplayer].race) | 0x80000000u;
    putfigureimage(d, d.buttons[10].normalimage, l, 6, 0, flags, 5, 9);
}
