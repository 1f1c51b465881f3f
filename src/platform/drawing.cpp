/*
 * Writes 8-bit pixels straight into the linear frame that activepage() returns, one byte per pixel
 * at y * W + x. Callers reach the routines through the slots, which hold null until
 * filldrawroutines runs, so a direct call through a slot needs a mode set first. plotpart and
 * peekpart check both the point and the slot. A second pair, bufplot and bufstroke, shares the
 * plot and stroke signatures but writes to the memory described by buftarget, which the caller
 * fills in.
 */
#include "platform/drawing.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>

#include "platform/machine/machine.h"
#include "platform/screen.h"
#include "platform/sprite.h"

wipefn wipeproc = nullptr;
plotfn plotproc = nullptr;
strokefn strokeproc = nullptr;
peekfn peekproc = nullptr;
spanfn putspanproc = nullptr, getspanproc = nullptr, pitchspanproc = nullptr;
fillspanfn fillspanproc = nullptr;
plotfn xorplotproc = nullptr;
pagefn putpageproc = nullptr;
spritememfn spritememproc = nullptr;
void* puttileproc = nullptr;
void* copytileproc = nullptr;
void* copytile36proc = nullptr;
void* putviewproc = nullptr;
void* putbandproc = nullptr;
void* putrowsproc = nullptr;

bufferdraw buftarget;
plotfn bufplotproc = nullptr;
strokefn bufstrokeproc = nullptr;

namespace {

constexpr int32_t W = machine::screenw;
constexpr int32_t H = machine::screenh;

// The upper bounds are exclusive: with W = 640, x = 639 is on the page and x = 640 is not.
bool onpage(int32_t x, int32_t y) { return x >= 0 && x < W && y >= 0 && y < H; }

// The span routines of the table: plain row copies on the linear frame
// (screen.cpp clips before calling them).
void putspans(uint8_t* buffer, int32_t x, int32_t y, int32_t w, int32_t h, int32_t skip) {
    // A buffer row takes w + skip bytes, so w = 450 with skip = 190 reads rows that start 640
    // bytes apart. Nothing is checked here: a negative x, y or w would turn into a huge size_t.
    uint8_t* page = activepage();
    for (int32_t r = 0; r < h; ++r)
        std::memcpy(page + size_t(y + r) * W + size_t(x), buffer + size_t(r) * size_t(w + skip), size_t(w));
}

void getspans(uint8_t* buffer, int32_t x, int32_t y, int32_t w, int32_t h, int32_t skip) {
    // Here the skip applies to the destination: the skip bytes after each row of the buffer are
    // left as they were.
    const uint8_t* page = activepage();
    for (int32_t r = 0; r < h; ++r)
        std::memcpy(buffer + size_t(r) * size_t(w + skip), page + size_t(y + r) * W + size_t(x), size_t(w));
}

void fillspans(uint8_t colour, int32_t x, int32_t y, int32_t w, int32_t h) {
    uint8_t* page = activepage();
    for (int32_t r = 0; r < h; ++r) std::memset(page + size_t(y + r) * W + size_t(x), colour, size_t(w));
}

// Lines farther out than this are nonsense; walking them would take ages.
constexpr int32_t linelimit = 1 << 14;

}  // namespace

void filldrawroutines(int32_t bitsperpixel) {
    if (bitsperpixel != 8) return;  // the only depth built; the others keep the table
    wipeproc = wipe8;
    plotproc = plot8;
    strokeproc = stroke8;
    peekproc = peekpixel8;
    putspanproc = putspans;
    getspanproc = getspans;
    // putspans already steps over a skip after each row, so it serves this slot too.
    pitchspanproc = putspans;
    fillspanproc = fillspans;
    xorplotproc = xorplot8;
    putpageproc = putpage8;
    spritememproc = blitspritemem;
}

void wipe8(uint32_t colour) { std::memset(activepage(), int(colour & 0xFF), size_t(W) * H); }

void plot8(int32_t x, int32_t y, uint32_t colour) {
    assert(onpage(x, y) && "plot outside the page");
    // The assert vanishes when NDEBUG is defined, so this test is what keeps the write inside the
    // page then.
    if (!onpage(x, y)) return;
    activepage()[size_t(y) * W + size_t(x)] = uint8_t(colour);
}

uint32_t peekpixel8(int32_t x, int32_t y) {
    assert(onpage(x, y) && "peek outside the page");
    if (!onpage(x, y)) return 0;
    return activepage()[size_t(y) * W + size_t(x)];
}

void xorplot8(int32_t x, int32_t y, uint32_t colour) {
    assert(onpage(x, y) && "plot outside the page");
    if (!onpage(x, y)) return;
    // Plotting the same point twice with the same colour brings the old pixel back.
    activepage()[size_t(y) * W + size_t(x)] ^= uint8_t(colour);
}

void plotpart(int32_t x, int32_t y, uint32_t colour) {
    // The point is tested before the call, because plot8 would stop on its assert for a point off
    // the page.
    if (onpage(x, y) && plotproc) plotproc(x, y, colour);
}

uint32_t peekpart(int32_t x, int32_t y) { return onpage(x, y) && peekproc ? peekproc(x, y) : 0; }

void putpage8(const uint8_t* buffer) { std::memcpy(activepage(), buffer, size_t(W) * H); }

void stroke8(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
    assert(onpage(x0, y0) && onpage(x1, y1) && "line outside the page");
    // Below this limit a line has at most 32769 steps, and the doubled differences further down
    // stay well within 32 bits.
    if (std::abs(x0) > linelimit || std::abs(x1) > linelimit || std::abs(y0) > linelimit ||
        std::abs(y1) > linelimit)
        return;
    // After the swap x never decreases, so only y needs a signed step, and a slanted line sets the
    // same pixels whichever end is given first.
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int32_t dx = x1 - x0;
    const int32_t dy = std::abs(y1 - y0);
    const int32_t ystep = y1 >= y0 ? 1 : -1;
    const bool xmajor = dy <= dx;
    const int32_t major = xmajor ? dx : dy;
    const int32_t minor = xmajor ? dy : dx;
    // d decides when the minor axis moves. From (0,0) to (5,2) it starts at -1 with step1 = 4 and
    // step2 = -6, then runs 3, -3, 1, -5, which gives y = 0, 0, 1, 1, 2, 2 for x = 0 to 5.
    int32_t d = 2 * minor - major;
    const int32_t step1 = 2 * minor;
    const int32_t step2 = 2 * minor - 2 * major;
    uint8_t* page = activepage();
    int32_t x = x0, y = y0;
    // The loop runs major + 1 times to include both ends, so a line whose ends coincide still sets
    // one pixel.
    for (int32_t i = 0; i <= major; ++i) {
        // Only the pixels on the page are set: a line running off it is cut.
        if (onpage(x, y)) page[size_t(y) * W + size_t(x)] = uint8_t(colour);
        if (xmajor) {
            ++x;
            if (d >= 0) {
                y += ystep;
                d += step2;
            } else {
                d += step1;
            }
        } else {
            y += ystep;
            if (d >= 0) {
                ++x;
                d += step2;
            } else {
                d += step1;
            }
        }
    }
}

void setbufferdraw() {
    bufplotproc = bufplot;
    bufstrokeproc = bufstroke;
}

void bufplot(int32_t x, int32_t y, uint32_t colour) {
    const bufferdraw& t = buftarget;
    if (!t.buffer) return;
    // The subtraction is done in 64 bits so that far-off coordinates cannot overflow before the
    // range test. With origin (100,50) and a row length of 200, point (110,52) lands at 2 * 200 +
    // 10 = 410.
    const int64_t bx = int64_t(x) - t.originx;
    const int64_t by = int64_t(y) - t.originy;
    // The buffer's rows are known, its height only when given: drop what
    // would land outside.
    if (bx < 0 || bx >= t.rowlength || by < 0 || (t.height > 0 && by >= t.height)) return;
    t.buffer[by * t.rowlength + bx] = uint8_t(colour);
}

void bufstroke(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
    if (y0 == y1) {
        // Starting at the origin and stopping at the row's end skips points bufplot would drop
        // anyway, so a very long line costs no more than one row. The 64-bit counter can also pass
        // the largest int32_t without overflow.
        const int64_t a = std::max<int64_t>(std::min(x0, x1), buftarget.originx);
        const int64_t b = std::max(x0, x1);
        for (int64_t x = a; x <= b; ++x) {
            if (x - buftarget.originx >= buftarget.rowlength) break;
            bufplot(int32_t(x), y0, colour);
        }
    } else {
        const int64_t a = std::max<int64_t>(std::min(y0, y1), buftarget.originy);
        const int64_t b = std::max(y0, y1);
        for (int64_t y = a; y <= b; ++y) {
            // With height 0 there is no lower edge to stop at: the walk goes on to the line's end,
            // and the caller must make sure the buffer reaches that far.
            if (buftarget.height > 0 && y - buftarget.originy >= buftarget.height) break;
            bufplot(x0, int32_t(y), colour);
        }
    }
}

void resetdrawingfortest() {
    wipeproc = nullptr;
    plotproc = nullptr;
    strokeproc = nullptr;
    peekproc = nullptr;
    putspanproc = getspanproc = pitchspanproc = nullptr;
    fillspanproc = nullptr;
    xorplotproc = nullptr;
    putpageproc = nullptr;
    spritememproc = nullptr;
    buftarget = bufferdraw{};
    bufplotproc = nullptr;
    bufstrokeproc = nullptr;
}
