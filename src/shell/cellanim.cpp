/*
 * Animates the ten by ten cells of the map window. Sets of frames are read from files once, and
 * each cell has a first layer in slots 0-99 and a second one 100 slots higher. On a timer tick
 * stepviewanims copies a due cell's background from the map-view buffer into a small work buffer,
 * draws frame and badge there and puts the result on the screen in one transfer; drawviewanims
 * draws into the view buffer itself. initviewanims must come first, since both do nothing without
 * a view buffer.
 */
#include "shell/cellanim.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/fatal.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "platform/timer.h"
#include "platform/unitfigure.h"
#include "shell/eye.h"

std::vector<animset> animsets;
cellanim viewanims[animslots];

const rotoroffset rotoroffsets[10] = {{-21, 16}, {-1, 21}, {15, 14}, {-29, -4}, {27, 0},
                                      {-19, -22}, {-1, -22}, {21, -22}, {0, 9}, {0, -23}};

namespace {

constexpr int viewpitch = 432;
// A frame is at most one cell, so the area grabbed for it takes no more than 36 x 36 = 1296 of
// these bytes.
constexpr int workbytes = 2500;
constexpr int windowx = 10, windowend = 370;  // the map window on the screen

// Belongs to the caller of initviewanims. Null means the animations are off.
uint8_t* viewbuf = nullptr;
uint8_t workbuf[workbytes];
int32_t animtimer = -1;
uint32_t randomseed = 0x1234;
int cycleposition = 0, cycledirection = 1, cyclecalls = 0;

bool read32(FILE* f, int32_t& v) {
    uint8_t b[4];
    if (std::fread(b, 1, 4, f) != 4) return false;
    // Put together byte by byte, so the file is read as little-endian on any machine; unsigned
    // until the end, so shifting the top byte cannot overflow.
    v = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    return true;
}

// Reads the frames of an animation file: the sprite-set head (passed over),
// a count, then per frame its offsets (passed over), width, height, size
// and rows. Every frame must be at most a cell and its rows well formed.
bool readanimfile(const char* name, std::vector<animframe>& frames) {
    // The file closes itself on each return below. After a failure frames may hold the part read
    // so far, which the callers drop.
    std::unique_ptr<FILE, int (*)(FILE*)> f(machine::dosopen(name, "rb"), std::fclose);
    if (!f) return false;
    int32_t count = 0;
    if (std::fseek(f.get(), 775, SEEK_SET) != 0 || !read32(f.get(), count) || count < 2 || count > 4096) return false;
    frames.clear();
    for (int32_t i = 0; i < count; ++i) {
        int32_t w = 0, h = 0, size = 0;
        if (std::fseek(f.get(), 8, SEEK_CUR) != 0 || !read32(f.get(), w) || !read32(f.get(), h) || !read32(f.get(), size))
            return false;
        // Checked before the resize and the narrowing below, so a bad size cannot ask for much
        // memory and w and h fit their one-byte fields.
        if (w < 1 || h < 1 || w > animcell || h > animcell || size < 0 || size > 65536) return false;
        animframe fr;
        fr.w = uint8_t(w), fr.h = uint8_t(h);
        fr.data.resize(size_t(size));
        if (std::fread(fr.data.data(), 1, fr.data.size(), f.get()) != fr.data.size()) return false;
        // blitsprite is later given no data size, so the rows have to be checked against the end
        // of the data here.
        if (!spriterowsvalid(fr.data.data(), fr.data.size(), w, h)) return false;
        frames.push_back(std::move(fr));
    }
    return true;
}

void addset(std::vector<animframe> frames, int speed, int loop) {
    animset s;
    s.frames = std::move(frames);
    // The count is one byte, so the callers limit the frames first: loadanimset by maxanimframes,
    // loadrotorsets by its parts of 12. The set takes its size from its last frame, so it must not
    // be empty.
    s.count = uint8_t(s.frames.size());
    s.width = s.frames.back().w, s.height = s.frames.back().h;
    s.speed = uint8_t(std::clamp(speed, 1, 255));
    s.loop = uint8_t(loop ? 1 : 0);
    animsets.push_back(std::move(s));
}

bool isrotor(int set) { return set >= setrotor0; }

void badgeclipped(int x, int y, uint8_t* buffer, int width, int height);

// Draws a frame of a set into a buffer, clipped to it.
void drawframe(int set, int frame, uint8_t* buf, int x, int y, int w, int h) {
    if (set < 0 || set >= int(animsets.size())) return;
    const animset& s = animsets[size_t(set)];
    if (frame < 0 || frame >= s.count) return;
    const animframe& f = s.frames[size_t(frame)];
    blitsprite(f.data.data(), f.w, f.h, buf, x, y, w, h);
}

// Copies a w x h area of the map-view buffer into the work buffer.
void grabview(int bx, int by, int w, int h) {
    // Nothing is clipped here: the caller keeps the area inside the view buffer and w x h inside
    // the work buffer, where the rows lie packed at w bytes each.
    for (int r = 0; r < h; ++r) std::memcpy(workbuf + r * w, viewbuf + (by + r) * viewpitch + bx, size_t(w));
}

// Puts the work buffer on the screen, the cursor lifted when the pointer is
// near enough for the cursor to overlap.
void putwork(int w, int h, int x, int y) {
    bool near = mousex >= x - 25 && mousex <= x + w && mousey >= y - 25 && mousey <= y + h;
    if (near) liftcursor();
    blitrect(workbuf, w, h, x, y);
    if (near) dropcursor();
}

// Three sets in a row, one for each speed, share a direction. Set setrotor0 + 7 gives 7 / 3 = 2,
// the offset {15, 14}, which is direction '3' in rotorindex.
const rotoroffset& offsetofset(int set) { return rotoroffsets[std::clamp((set - setrotor0) / 3, 0, 9)]; }

}  // namespace

int rotorindex(char direction) {
    switch (direction) {
    case '1': return 0;
    case '2': return 1;
    case '3': return 2;
    case '4': return 3;
    case '6': return 4;
    case '7': return 5;
    case '8': return 6;
    case '9': return 7;
    case 'd': return 8;
    case 'u': return 9;
    default: return -1;
    }
}

bool loadanimset(const char* name, int speed, int loop) {
    std::vector<animframe> frames;
    if (!readanimfile(name, frames)) return false;
    // A slot counts its frame in a signed byte: a longer set would run into
    // negative frames that show nothing.
    if (frames.size() > size_t(maxanimframes)) return false;
    addset(std::move(frames), speed, loop);
    return true;
}

bool loadrotorsets(const char* name, int loop) {
    std::vector<animframe> frames;
    // 360 frames make 30 sets of 12: ten directions with three speeds each.
    if (!readanimfile(name, frames) || frames.size() < 30 * 12) return false;
    for (int i = 0; i < 30; ++i) {
        std::vector<animframe> part(frames.begin() + i * 12, frames.begin() + i * 12 + 12);
        // The speeds run 4, 3, 2 within each direction, so part 7 gets 4 - 1 = 3. A lower number
        // is redrawn more often.
        addset(std::move(part), 4 - i % 3, loop);
    }
    return true;
}

void initviewanims(uint8_t* viewbuffer) {
    viewbuf = viewbuffer;
    std::memset(workbuf, 0, sizeof workbuf);
    clearviewanims();
    animtimer = newtimer(1);
    animsets.clear();
    struct entry {
        const char* name;
        int speed, loop;
    };
    // A set's number is its place in animsets, so the order here matters: these 14 files become
    // sets 0-13 and the rotors 14-43. Adding or moving an entry shifts the numbers that setrotor0
    // and the callers of startcellanim rely on.
    static const entry files[] = {
        {"spr\\pick.spr", 2, 0},   {"spr\\white.spr", 4, 0},  {"spr\\aqua.spr", 4, 0},   {"spr\\yellow.spr", 4, 0},
        {"spr\\blue.spr", 4, 0},   {"spr\\black.spr", 4, 0},  {"spr\\green.spr", 4, 0},  {"spr\\red.spr", 4, 0},
        {"spr\\orange.spr", 4, 0}, {"spr\\purple.spr", 4, 0}, {"spr\\beltbr.spr", 4, 1}, {"spr\\beltir.spr", 4, 1},
        {"spr\\beltmi.spr", 4, 1}, {"spr\\build.spr", 4, 0},
    };
    // A missing set would leave the map without its animations: it ends the
    // game with the file's name, as every other missing file does.
    for (const entry& e : files)
        if (!loadanimset(e.name, e.speed, e.loop)) fatalopen(e.name);
    if (!loadrotorsets("spr\\rotor.spr", 1)) fatalopen("spr\\rotor.spr");
    loadeye();
    // A figure sliding across the map carries the selection badge and keeps
    // the window's animations going.
    moveanimhighlight = [](int32_t x, int32_t y, uint8_t* buffer, int32_t w, int32_t h) {
        drawcellmarkclip(x, y, buffer, w, h);
    };
    moveanimstep = [] {
        stepviewanims();
        cyclemarkcolours();
    };
}

// The hooks go first, so a sliding figure no longer calls into sets that are being freed. The
// timer is set to -1 once freed, so a second call does not free it again.
void exitviewanims() {
    moveanimhighlight = nullptr;
    moveanimstep = nullptr;
    animsets.clear();
    if (animtimer >= 0) freetimer(animtimer);
    animtimer = -1;
    freeeye();
    viewbuf = nullptr;
}

int32_t animrandom(int32_t n) {
    // Gives 0 to n - 1 for a positive n, by scaling the seed's low 16 bits. From the starting seed
    // 0x1234 the first step leaves 29427 there, so n = 10 gives 294270 / 65536 = 4.
    randomseed = randomseed * 171u + 18999u;
    return int32_t((int64_t(n) * int64_t(randomseed & 0xFFFFu)) / 65536);
}

void clearviewanims() {
    for (cellanim& a : viewanims) a = cellanim{};
}

int startcellanim(int col, int row, int set) {
    if (col < 0 || col > 9 || row < 0 || row > 9 || set < 0 || set >= int(animsets.size())) return -1;
    // Column 3 of row 2 is slot 23, with its second layer in slot 123. The slot finally used is
    // returned, or -1 when the cell or the set does not exist.
    int s = row * 10 + col;
    if (viewanims[s].active) {
        if (isrotor(viewanims[s].set)) {
            s += 100;  // a rotor keeps the first layer; the newcomer goes under it
        } else {
            // A plain animation moves to the second layer and the newcomer takes the first; what
            // the second layer held before is lost.
            viewanims[s + 100] = viewanims[s];
        }
    }
    cellanim& a = viewanims[s];
    const animset& as = animsets[size_t(set)];
    a.set = uint8_t(set);
    a.active = 1;
    // A random start, from 0 to count - 2, so that cells with the same set need not move in step.
    a.frame = int8_t(animrandom(as.count - 1));
    // A full tick count makes the next stepviewanims draw the cell without waiting.
    a.ticks = as.speed;
    a.badge = 0;
    return s;
}

void nextanimframe(int slot) {
    if (slot < 0 || slot >= animslots) return;
    cellanim& a = viewanims[slot];
    if (a.set >= animsets.size()) return;
    const animset& s = animsets[a.set];
    if (s.loop) {
        int f = a.frame + 1;
        a.frame = int8_t(f >= s.count || f < 0 ? 0 : f);
        return;
    }
    // Other sets run back and forth, and each end is held for two turns: five frames go 3, 4, 4, 3
    // and later 1, 0, 0, 1.
    int f = a.frame + a.direction;
    if (f >= s.count) {
        a.direction = -1;
        f = s.count - 1;
    } else if (f < 0) {
        a.direction = 1;
        f = 0;
    }
    a.frame = int8_t(f);
}

// stepviewanims advances a frame right after drawing it, so for a looping set the frame on the
// screen is the one before: in a set of 12, a stored 0 means 11 is showing. A back-and-forth set
// gives its stored frame.
int prevanimframe(int slot) {
    if (slot < 0 || slot >= animslots) return 0;
    const cellanim& a = viewanims[slot];
    if (a.set >= animsets.size()) return 0;
    const animset& s = animsets[a.set];
    if (s.loop) return a.frame == 0 ? s.count - 1 : a.frame - 1;
    return a.frame;
}

// Draws over what the work buffer already holds, so the caller first fills it with the cell's
// background.
void putcellanim(int set, int frame, int x, int y) {
    if (x < 10 || x > 335 || y < 10 || y > 335 || set < 0 || set >= int(animsets.size())) return;
    const animset& s = animsets[size_t(set)];
    drawframe(set, frame, workbuf, 0, 0, s.width, s.height);
    putwork(s.width, s.height, x, y);
}

void putrotorcell(int col, int row) {
    int slot = row * 10 + col;
    const cellanim& a = viewanims[slot];
    const rotoroffset& o = offsetofset(a.set);
    int cx = col * animcell + windowx, cy = row * animcell + windowx;
    int sx = cx + o.x, sy = cy + o.y;
    // A rotor reaches outside its cell, so its area is cut to the map window. In cell (0, 0) with
    // offset {-21, 16}, sx is -11; x0 becomes 10 and x1 is 25, so 15 columns are put, and the
    // frame is drawn at sx - x0 = -21 to show its right part.
    int x0 = std::max(sx, windowx), y0 = std::max(sy, windowx);
    int x1 = std::min(sx + animcell, windowend), y1 = std::min(sy + animcell, windowend);
    if (x0 < x1 && y0 < y1) {
        int w = x1 - x0, h = y1 - y0;
        // Screen (X, Y) of the window is buffer (X + 26, Y + 26).
        grabview(x0 + 26, y0 + 26, w, h);
        drawframe(a.set, a.frame, workbuf, sx - x0, sy - y0, w, h);
        // The neighbours' animations that the rotor's area covers.
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                // The grabbed background lacks the frames stepviewanims has put on the screen
                // since the view was drawn. Without this pass the neighbours would be wiped from
                // the rotor's area until their own next turn. Other rotors are left out.
                int nc = col + dc, nr = row + dr;
                if ((dc == 0 && dr == 0) || nc < 0 || nc > 9 || nr < 0 || nr > 9) continue;
                int ns = nr * 10 + nc;
                const cellanim& n = viewanims[ns];
                if (!n.active || isrotor(n.set)) continue;
                drawframe(n.set, prevanimframe(ns), workbuf, nc * animcell + windowx - x0, nr * animcell + windowx - y0, w, h);
            }
        if (a.badge) badgeclipped(cx - x0, cy - y0, workbuf, w, h);
        putwork(w, h, x0, y0);
    }
    // The cell itself is then put again from a fresh background, with the rotor's part inside it
    // first and the second animation over that. The second layer advances here because
    // stepviewanims walks only slots 0-99.
    cellanim& under = viewanims[slot + 100];
    if (under.active) {
        grabview(col * animcell + animcell, row * animcell + animcell, animcell, animcell);
        drawframe(a.set, a.frame, workbuf, o.x, o.y, animcell, animcell);
        drawframe(under.set, under.frame, workbuf, 0, 0, animcell, animcell);
        if (a.badge || under.badge) drawcellmarkbuf(0, 0, workbuf, animcell);
        putwork(animcell, animcell, cx, cy);
        nextanimframe(slot + 100);
    }
}

void stepviewanims() {
    if (!viewbuf) return;
    for (int slot = 0; slot < 100; ++slot) {
        cellanim& a = viewanims[slot];
        if (!a.active || a.set >= animsets.size()) continue;
        const animset& s = animsets[a.set];
        // Ticks restart at 1 after a drawing, so speed 4 passes three calls while they climb to 4
        // and draws on the fourth.
        if (a.ticks != s.speed) {
            ++a.ticks;
            continue;
        }
        int col = slot % 10, row = slot / 10;
        if (isrotor(a.set)) {
            putrotorcell(col, row);
        } else {
            grabview(col * animcell + animcell, row * animcell + animcell, s.width, s.height);
            if (a.badge) badgeclipped(0, 0, workbuf, s.width, s.height);
            putcellanim(a.set, a.frame, col * animcell + windowx, row * animcell + windowx);
        }
        nextanimframe(slot);
        a.ticks = 1;
    }
}

// Draws each active cell at its current frame without looking at the ticks, and advances it. The
// buffer is taken as a square of viewpitch, with a border of one cell before the first column and
// row.
void drawviewanims() {
    if (!viewbuf) return;
    for (int slot = 0; slot < 100; ++slot) {
        cellanim& a = viewanims[slot];
        if (!a.active || a.set >= animsets.size()) continue;
        int bx = (slot % 10) * animcell + animcell, by = (slot / 10) * animcell + animcell;
        if (isrotor(a.set)) {
            const rotoroffset& o = offsetofset(a.set);
            drawframe(a.set, a.frame, viewbuf, bx + o.x, by + o.y, viewpitch, viewpitch);
            if (viewanims[slot + 100].active) {
                const cellanim& u = viewanims[slot + 100];
                drawframe(u.set, u.frame, viewbuf, bx, by, viewpitch, viewpitch);
                nextanimframe(slot + 100);
            }
        } else {
            drawframe(a.set, a.frame, viewbuf, bx, by, viewpitch, viewpitch);
        }
        if (a.badge) badgeclipped(bx, by, viewbuf, viewpitch, viewpitch);
        nextanimframe(slot);
    }
}

namespace {

// The badge: a slanted tick of colour 1 over a slanted bar of colours 2-13.
template <typename plot>
void badge(int x, int y, plot put) {
    // The badge covers columns 0-34 and rows 29-34 from (x, y). Along the bar, j = 0 has colour 2
    // and then three pixels share a colour, so j = 32 ends on 3 + 31 / 3 = 13.
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 3; ++i) put(x + 5 - r + i, y + 29 + r, uint8_t(1));
    for (int r = 0; r < 3; ++r)
        for (int j = 0; j < 33; ++j) put(x + 2 - r + j, y + 32 + r, uint8_t(j == 0 ? 2 : 3 + (j - 1) / 3));
}

// The badge clipped to a buffer, without touching the colour cycle.
void badgeclipped(int x, int y, uint8_t* buffer, int width, int height) {
    badge(x, y, [&](int px, int py, uint8_t c) {
        if (px >= 0 && py >= 0 && px < width && py < height) buffer[py * width + px] = c;
    });
}

}  // namespace

// Unclipped: the buffer must hold the badge's full extent from (x, y).
void drawcellmarkbuf(int x, int y, uint8_t* buffer, int pitch) {
    badge(x, y, [&](int px, int py, uint8_t c) { buffer[py * pitch + px] = c; });
}

void drawcellmarkclip(int x, int y, uint8_t* buffer, int width, int height) {
    // Like drawcellmark, one call of the colour cycle first: a figure sliding
    // with the badge keeps it running.
    cyclemarkcolours();
    badgeclipped(x, y, buffer, width, height);
}

void drawcellmark(int x, int y) {
    cyclemarkcolours();
    // The badge's rows of the cell, changed on the screen in one transfer.
    uint8_t rows[animcell * 6];
    // Cut to the 640 x 480 screen. The colour cycle above has already had its call, even when
    // nothing is left to draw.
    int x1 = std::min(x + animcell, 640), y0 = y + 29, y1 = std::min(y + 35, 480);
    if (x < 0 || y0 < 0 || x1 <= x || y1 <= y0) return;
    int w = x1 - x, h = y1 - y0;
    // Lifted before the grab, or the cursor's own pixels would be copied and put back as part of
    // the map.
    liftcursor();
    grabrect(rows, x, y0, x1, y1);
    // The rows start at y + 29, so -29 brings the badge's first row to row 0.
    badgeclipped(0, -29, rows, w, h);
    blitrect(rows, w, h, x, y0);
    dropcursor();
}

void cyclemarkcolours() {
    // The colours move on every sixth call, whichever drawing or idle path makes it.
    if (++cyclecalls < 6) return;
    cyclecalls = 0;
    uint8_t dac[12 * 3];
    // Only the badge's own entries 1-12 are written: the spot two away from
    // the ends would otherwise fall on 0 or 13 and beyond.
    for (int e = 1; e <= 12; ++e) {
        // The green part falls off around the bright spot: at position 3, entry 4 gets 58, entries
        // 3 and 5 get 44, 2 and 6 get 20 and the rest 1.
        int d = std::abs(e - (1 + cycleposition));
        uint8_t g = d == 0 ? 58 : d == 1 ? 44 : d == 2 ? 20 : 1;
        dac[(e - 1) * 3] = 60, dac[(e - 1) * 3 + 1] = g, dac[(e - 1) * 3 + 2] = 0;
    }
    pausemixer();
    writedac(1, 12, dac);
    resumemixer();
    cycleposition += cycledirection;
    // The spot turns at both ends, so cycleposition stays within 0-11 and 1 + cycleposition within
    // the entries 1-12.
    if (cycleposition <= 0) cycleposition = 0, cycledirection = 1;
    if (cycleposition >= 11) cycleposition = 11, cycledirection = -1;
}

// Meant to be called over and over: the eye follows the mouse on every call, the cells and colours
// only when the timer has run out.
void idleanims() {
    updateeye(mousex, mousey);
    if (animtimer >= 0 && timerdone(animtimer)) {
        resettimer(animtimer);
        stepviewanims();
        cyclemarkcolours();
    }
}

const uint8_t* animworkbuffer() { return workbuf; }

// The seed and the colour cycle return to their starting values as well, so each test sees the
// same sequence of frames.
void resetviewanimsfortest() {
    exitviewanims();
    clearviewanims();
    randomseed = 0x1234;
    cycleposition = 0, cycledirection = 1, cyclecalls = 0;
}
