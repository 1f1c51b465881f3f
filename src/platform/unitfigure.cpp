/*
 * Composes unit figures out of sprite layers into the draw target set in drawbuf, drawwidth and
 * drawheight. drawfigure has buildlayers pick body, extra and weapon frames in that order and
 * blits each by the flags; drawfigureicon uses the same frame lookups but lines the parts up with
 * the body's top. animatemove and drawunitfigure point the draw target at another buffer, draw
 * through one of these two and restore it. The sprite sets, the weapon offsets and, for
 * animatemove, the two figure buffers must be ready beforehand.
 */
#include "platform/unitfigure.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/fatal.h"
#include "platform/machine/machine.h"
#include "platform/screen.h"
#include "platform/sprite.h"
#include "platform/timer.h"

uint8_t* drawbuf = nullptr;
int32_t drawwidth = 0, drawheight = 0;
std::vector<spriteframe> figuresprites, weaponsprites, wizsprites, enginesprites, smallsprites;
int8_t weaponoffsets[figureraces][weaponslots][2];
uint8_t magictier[figureraces];
uint8_t* figureback = nullptr;
uint8_t* figurework = nullptr;
void (*moveanimhighlight)(int32_t, int32_t, uint8_t*, int32_t, int32_t) = nullptr;
void (*moveanimstep)() = nullptr;

namespace {

struct drawtarget {
    uint8_t* buf = nullptr;
    int32_t w = 0, h = 0;
};
// Holds one copy only, so a second savedrawtarget before the restore replaces the first.
// animatemove and drawunitfigure both use it and must not run between another caller's save and
// restore.
drawtarget savedtarget;

std::unique_ptr<uint8_t[]> backstore, workstore;

// One layer of a figure: the frame, where it goes, its shift when mirrored.
struct layer {
    const spriteframe* frame = nullptr;
    int32_t dx = 0, dy = 0;
    int32_t mirrorshift = 0;
};

// An index outside the set gives null rather than an error, and the callers leave that part out.
// The pointer goes into the set and holds until the set is loaded again or freed.
const spriteframe* frameat(const std::vector<spriteframe>& set, int32_t index) {
    return index >= 0 && index < int32_t(set.size()) ? &set[size_t(index)] : nullptr;
}

int32_t raceof(uint32_t flags) {
    uint32_t r = flags & 0xFF;
    return r > 7 ? 0 : int32_t(r);
}

[[noreturn]] void illegalweapon(int32_t weapon) {
    char text[64];
    std::snprintf(text, sizeof text, "illegal weapon id %d in imagelo", int(weapon));
    fatalexit(text, 0);
}

// The range 8-62 matches the 55 slots, so weapon - 8 stays within 0-54 where it is used as an
// index; 300 and up names an engine frame.
bool legalweapon(int32_t weapon) { return weapon == figurenone || weapon >= 300 || (weapon >= 8 && weapon <= 62); }

// The body frame: a race's plain body or one with armour 67-80, or a
// creature. Armour outside 67-80 (other than none) draws the plain body
// rather than a frame of another race; bodies 8-10 have no frames.
const spriteframe* bodyframe(int32_t body, int32_t armour) {
    if (body >= 0 && body <= 7) {
        // Fifteen frames a race, the plain body first: body 2 with armour 70 is 2 * 15 + 4 = 34.
        int32_t variant = armour >= 67 && armour <= 80 ? armour - 66 : 0;
        return frameat(figuresprites, body * 15 + variant);
    }
    if (body >= 8 && body <= 10) return nullptr;
    return frameat(figuresprites, body + 39);
}

// The extra piece: only the mount frames (items 63-66) are extras; another
// value would name a body frame.
const spriteframe* extraframe(int32_t extra) {
    // Items 63-66 map to frames 134-137, the last of the 138 that loadfiguresprites asks for.
    return extra >= 63 && extra <= 66 ? frameat(figuresprites, extra + 71) : nullptr;
}

// Six wizard frames a race, so a tier above 5 is held at 5; race 7 then ends at 7 * 6 + 5 = 47,
// the last of 48.
int32_t tierof(int32_t race) { return std::min<int32_t>(magictier[race], 5); }

// The layers of a figure in drawing order, and whether its badge is due.
int32_t buildlayers(int32_t body, int32_t weapon, int32_t armour, int32_t extra, int32_t race, layer* out, bool& badge) {
    // Writes at most three layers, which is the room drawfigure gives it. badge is only raised
    // here, not cleared, so a badge asked for by the flags stays.
    int32_t n = 0;
    if (weapon >= 300) {
        badge = true;
        if (const spriteframe* f = frameat(enginesprites, weapon - 300)) out[n++] = {f, f->x, f->y, 0};
        return n;
    }
    if (body != figurenone) {
        if (body > 10) badge = true;
        if (const spriteframe* f = bodyframe(body, armour))
            out[n++] = {f, f->x, f->y, body <= 10 && race == 6 ? -30 : 0};
    }
    if (extra != figurenone)
        if (const spriteframe* f = extraframe(extra)) out[n++] = {f, f->x, f->y, extra == 65 ? -15 : extra == 66 ? 10 : 0};
    if (weapon != figurenone) {
        if (weapon == 20) {
            if (const spriteframe* f = frameat(wizsprites, race * 6 + tierof(race))) out[n++] = {f, f->x, f->y, 0};
        } else if (const spriteframe* f = frameat(weaponsprites, weapon - 8)) {
            out[n++] = {f, weaponoffsets[race][weapon - 8][0], weaponoffsets[race][weapon - 8][1], 0};
        }
    }
    return n;
}

}  // namespace

void savedrawtarget() { savedtarget = {drawbuf, drawwidth, drawheight}; }

void restoredrawtarget() {
    drawbuf = savedtarget.buf;
    drawwidth = savedtarget.w;
    drawheight = savedtarget.h;
}

// Each load replaces the game palette, so the order matters: the one in force afterwards is that
// of wiz.spr. The 48 wizard frames are eight races by six tiers.
void loadfiguresprites() {
    figuresprites = needsprites("spr\\figure.spr", 138);
    weaponsprites = needsprites("spr\\weapons.spr", weaponslots);
    enginesprites = needsprites("spr\\engine.spr", 30);
    smallsprites = needsprites("spr\\small.spr", 9);
    wizsprites = needsprites("spr\\wiz.spr", 48);
}

void freefiguresprites() {
    freesprites(figuresprites);
    freesprites(weaponsprites);
    freesprites(wizsprites);
    freesprites(enginesprites);
    freesprites(smallsprites);
}

bool readweaponoffsets(const char* name, int race) {
    if (race < 0 || race >= figureraces) return false;
    std::unique_ptr<FILE, int (*)(FILE*)> f(machine::dosopen(name, "rb"), std::fclose);
    if (!f) return false;
    // The table is written only once all 440 bytes are in, so a short file leaves the race's
    // offsets as they were.
    uint8_t raw[weaponslots * 8];
    if (std::fread(raw, 1, sizeof raw, f.get()) != sizeof raw) return false;
    // Each value is 32 bits; its low byte is the offset.
    for (int i = 0; i < weaponslots; ++i) {
        // x is at byte 0 and y at byte 4 of each 8-byte pair; a stored -5 (FB FF FF FF) keeps its
        // sign in the low byte.
        weaponoffsets[race][i][0] = int8_t(raw[i * 8]);
        weaponoffsets[race][i][1] = int8_t(raw[i * 8 + 4]);
    }
    return true;
}

void loadweaponoffsets() {
    for (int r = 0; r < figureraces; ++r) {
        char name[32];
        std::snprintf(name, sizeof name, "spr\\weapons.of%d", r);
        if (!readweaponoffsets(name, r)) fatalopen(name);
    }
}

void allocfigurebufs() {
    // A second call keeps the buffers already there. nothrow turns a failed allocation into null,
    // so that it reaches fatalalloc.
    if (!backstore) backstore.reset(new (std::nothrow) uint8_t[figurebufbytes]());
    if (!workstore) workstore.reset(new (std::nothrow) uint8_t[figurebufbytes]());
    if (!backstore || !workstore) fatalalloc("figure buffers");
    figureback = backstore.get();
    figurework = workstore.get();
}

void freefigurebufs() {
    backstore.reset();
    workstore.reset();
    figureback = figurework = nullptr;
}

void drawfigure(int32_t body, int32_t weapon, int32_t armour, int32_t extra, int32_t x, int32_t y, uint32_t flags) {
    if (!legalweapon(weapon)) illegalweapon(weapon);
    if (!drawbuf) return;
    int32_t race = raceof(flags);
    // Each flag is a group of bits, and one set bit is enough. With both mesh and shadow set, a
    // mirrored figure is drawn as a shadow and an unmirrored one as a mesh.
    bool dither = flags & figuredither, mirror = flags & figuremirror, shadow = flags & figureshadow;
    bool badge = flags & figurebadge;
    layer layers[3];
    int32_t n = buildlayers(body, weapon, armour, extra, race, layers, badge);
    // One light for the whole figure: a shadow that raises it holds for the
    // layers after.
    lightpoint light{210, 250, 250};
    const spriteframe* mark = frameat(smallsprites, race + 1);
    for (int32_t i = 0; i < n; ++i) {
        const spriteframe& f = *layers[i].frame;
        int32_t lx = x + layers[i].dx, ly = y + layers[i].dy;
        if (mirror) {
            lx += layers[i].mirrorshift;
            if (shadow)
                drawshadow(f.data.data(), f.w, f.h, drawbuf, lx, ly, drawwidth, drawheight, light, 1);
            else if (dither)
                blitspritemesh(f.data.data(), f.w, f.h, drawbuf, lx, ly, drawwidth, drawheight, 1);
            else
                blitspritemirror(f.data.data(), f.w, f.h, drawbuf, lx, ly, drawwidth, drawheight);
        } else if (dither) {
            blitspritemesh(f.data.data(), f.w, f.h, drawbuf, lx, ly, drawwidth, drawheight, 0);
        } else if (shadow) {
            drawshadow(f.data.data(), f.w, f.h, drawbuf, lx, ly, drawwidth, drawheight, light, 0);
        } else {
            blitsprite(f.data.data(), f.w, f.h, drawbuf, lx, ly, drawwidth, drawheight);
        }
        // Drawn again after each layer, so that a later one does not leave it covered; its place
        // comes from the figure's origin, without the layer's offset or mirror shift. A figure
        // with no layers gets no badge.
        if (badge && mark) {
            int32_t bx = x + mark->x, by = y + mark->y;
            if (shadow)
                drawshadow(mark->data.data(), mark->w, mark->h, drawbuf, bx, by, drawwidth, drawheight, light, mirror);
            else
                blitsprite(mark->data.data(), mark->w, mark->h, drawbuf, bx, by, drawwidth, drawheight);
        }
    }
}

void drawfigureicon(int32_t body, int32_t weapon, int32_t armour, int32_t extra, int32_t x, int32_t y,
                    uint32_t flags) {
    if (!legalweapon(weapon)) illegalweapon(weapon);
    if (!drawbuf) return;
    int32_t race = raceof(flags);
    bool remap = flags & figurebadge;
    auto put = [&](const spriteframe* f, int32_t px, int32_t py) {
        if (!f) return;
        if (remap)
            blitspriteremap(f->data.data(), f->w, f->h, drawbuf, px, py, drawwidth, drawheight);
        else
            blitsprite(f->data.data(), f->w, f->h, drawbuf, px, py, drawwidth, drawheight);
    };
    if (weapon >= 300) {
        const spriteframe* e = frameat(enginesprites, weapon - 300);
        if (e) put(e, x + e->x, y);
        if (const spriteframe* b = frameat(smallsprites, race + 1)) put(b, x + b->x, y);
        return;
    }
    int32_t top = y;
    if (body != figurenone) {
        if (const spriteframe* b = bodyframe(body, armour)) {
            put(b, x + b->x, y);
            // The body's top sits at y, so the origin for the other parts moves by its offset:
            // with y 100 and b->y -20 it is 120, and a weapon offset of -12 lands at 108.
            top = y - b->y;
        }
    }
    if (extra != figurenone)
        if (const spriteframe* e = extraframe(extra)) put(e, x + e->x, top + e->y);
    if (weapon != figurenone) {
        if (weapon == 20) {
            const spriteframe* w = frameat(wizsprites, race * 6 + tierof(race));
            if (w) put(w, x + w->x, top + w->y);
        } else if (const spriteframe* w = frameat(weaponsprites, weapon - 8)) {
            put(w, x + weaponoffsets[race][weapon - 8][0], top + weaponoffsets[race][weapon - 8][1]);
        }
    }
}

void animatemove(int32_t body, int32_t weapon, int32_t armour, int32_t extra, int32_t sx, int32_t sy, char direction,
                 int32_t width, int32_t height, int32_t fx, int32_t fy, uint32_t flags) {
    int32_t dx = 0, dy = 0;
    switch (direction) {
    case '1': dx = -1, dy = 1; break;
    case '2': dy = 1; break;
    case '3': dx = 1, dy = 1; break;
    case '4': dx = -1; break;
    case '6': dx = 1; break;
    case '7': dx = -1, dy = -1; break;
    case '8': dy = -1; break;
    case '9': dx = 1, dy = -1; break;
    default: return;
    }
    // The backdrop is at most 4 x 3 cells of 36: it must fit the buffers.
    if (width <= 0 || height <= 0 || int64_t(width) * height > figurebufbytes || !figureback || !figurework) return;
    int32_t timer = newtimer(1);
    savedrawtarget();
    drawbuf = figurework, drawwidth = width, drawheight = height;
    // Eighteen frames, two pixels apart, with a wait before every second one: two frames a tick of
    // the clock. The last stands 34 pixels along, short of the full cell of 36.
    for (int32_t i = 0; i <= 34; i += 2) {
        if (i % 4 == 0) waittimer(timer);
        // Rows are width bytes apart, not 432, so figureback must be filled with that same pitch.
        std::memcpy(figurework, figureback, size_t(width) * size_t(height));
        int32_t px = fx + i * dx, py = fy + i * dy;
        if (moveanimhighlight) moveanimhighlight(px, py, figurework, width, height);
        drawfigure(body, weapon, armour, extra, px, py, flags);
        blitrect(figurework, width, height, sx, sy);
        if (i % 4 == 0 && moveanimstep) moveanimstep();
    }
    restoredrawtarget();
    freetimer(timer);
}

bool isengineer(int32_t main) { return main == 22 || main == 42 || main == 62; }

bool isdrawnalone(int32_t main) {
    return (main >= 19 && main <= 21) || (main >= 37 && main <= 41) || (main >= 57 && main <= 61);
}

void drawunitfigure(const unitlook* look, uint8_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y,
                    uint32_t flags) {
    if (!look) return;
    savedrawtarget();
    drawbuf = buffer, drawwidth = width, drawheight = height;
    int32_t main = look->main;
    if (isengineer(main)) {
        // Items 22, 42 and 62 become 300, 301 and 302, the first three engine frames.
        drawfigureicon(figurenone, 300 + (main - 22) / 20, figurenone, figurenone, x + 10, y - 4, flags);
    } else if (isdrawnalone(main)) {
        drawfigureicon(figurenone, main, figurenone, figurenone, x, y + 16, flags);
    } else {
        auto slot = [](int32_t item) { return item ? item : figurenone; };
        // A main item that is no weapon (a damaged record) draws the unit
        // unarmed rather than ending the game: this drawing never fails.
        int32_t weapon = main >= 8 && main <= 62 ? main : figurenone;
        // body is passed as it stands, since 0 is a race there; in armour and mount 0 means none.
        drawfigureicon(look->body, weapon, slot(look->armour), slot(look->mount), x, y - 4, flags);
    }
    restoredrawtarget();
}

void resetfiguresfortest() {
    drawbuf = nullptr, drawwidth = drawheight = 0;
    savedtarget = {};
    std::memset(weaponoffsets, 0, sizeof weaponoffsets);
    std::memset(magictier, 0, sizeof magictier);
    moveanimhighlight = nullptr, moveanimstep = nullptr;
}
