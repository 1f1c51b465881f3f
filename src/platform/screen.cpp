/*
 * Copies byte rectangles between caller buffers and one of two pages in video memory, and decides
 * which page is drawn on and which is displayed. A transfer is cut down by clip and then placed at
 * activepage, which follows pageorigin. drawpage and shownpage are separate toggles: a redraw
 * flips the first, draws, then flips the second, so a flip missed on either side leaves them out
 * of step. Retrace waits poll the VGA status port against pacetimer, or use the timer alone while
 * noretrace is set, as it is until calibrateretrace has run.
 */
#include "platform/screen.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>

#include "platform/display.h"
#include "platform/drawing.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/timer.h"

uint8_t drawpage = 0;
uint8_t shownpage = 0;
uint32_t pageorigin = 0;
int16_t hiddendraw = 0;
int32_t retraceoff = 0;
// Starts at 1 so that the port loops are not entered before calibrateretrace has looked for a
// retrace.
uint8_t noretrace = 1;
int32_t pacetimer = -1;
int32_t mappedbank = -1;

namespace {

constexpr int32_t W = machine::screenw;
constexpr int32_t H = machine::screenh;
constexpr size_t framebytes = size_t(W) * H;

// A rectangle cut down to the page; dx, dy: where its first kept pixel lies
// in the rectangle.
struct cliprect {
    int32_t x, y, w, h;
    int32_t dx, dy;
};

// Leaves c unset when it returns false, so callers must stop there. The corners are 64-bit because
// putrows passes x + width, which can exceed the 32-bit range. For x0 = -10, x1 = 20 the result is
// x = 0, w = 20, dx = 10: ten columns of the buffer are passed over.
bool clip(int64_t x0, int64_t y0, int64_t x1, int64_t y1, cliprect& c, [[maybe_unused]] bool mayreach = false) {
    if (x1 <= x0 || y1 <= y0) return false;
    // Callers keep their rectangles on the page; one that is not would write
    // outside video memory, so it is cut down to the page.
    assert((mayreach || (x0 >= 0 && y0 >= 0 && x1 <= W && y1 <= H)) && "rectangle outside the page");
    const int64_t cx0 = std::max<int64_t>(x0, 0), cy0 = std::max<int64_t>(y0, 0);
    const int64_t cx1 = std::min<int64_t>(x1, W), cy1 = std::min<int64_t>(y1, H);
    // A rectangle wholly off the page ends up inverted: x0 = 650, x1 = 660 gives cx0 = 650 and cx1
    // = 640.
    if (cx1 <= cx0 || cy1 <= cy0) return false;
    c = {int32_t(cx0), int32_t(cy0), int32_t(cx1 - cx0), int32_t(cy1 - cy0), int32_t(cx0 - x0),
         int32_t(cy0 - y0)};
    return true;
}

void putrows(const uint8_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y, int32_t skip,
             bool mayreach = false) {
    cliprect c;
    if (!buffer || width <= 0 || height <= 0 || skip < 0) return;
    if (!clip(x, y, int64_t(x) + width, int64_t(y) + height, c, mayreach)) return;
    // The pitch comes from the full width, not the clipped one, so rows still line up when columns
    // are cut off. Width 30 with skip 10 steps 40 bytes a row.
    const size_t pitch = size_t(width) + size_t(skip);
    uint8_t* page = activepage();
    const uint8_t* src = buffer + size_t(c.dy) * pitch + size_t(c.dx);
    for (int32_t r = 0; r < c.h; ++r)
        std::memcpy(page + size_t(c.y + r) * W + size_t(c.x), src + size_t(r) * pitch, size_t(c.w));
}

void getrows(uint8_t* buffer, int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool mayreach = false) {
    cliprect c;
    if (!buffer || !clip(x0, y0, x1, y1, c, mayreach)) return;
    // Widened before subtracting, as corners far apart would overflow 32 bits.
    const size_t pitch = size_t(int64_t(x1) - x0);
    const uint8_t* page = activepage();
    uint8_t* dst = buffer + size_t(c.dy) * pitch + size_t(c.dx);
    for (int32_t r = 0; r < c.h; ++r)
        std::memcpy(dst + size_t(r) * pitch, page + size_t(c.y + r) * W + size_t(c.x), size_t(c.w));
}

// The wait when no retrace is seen, or before the pacing timer exists.
void pacewait() {
    if (pacetimer < 0) {
        // Integer division makes this 16 ms, about one frame at 60 Hz.
        machine::delayms(1000 / 60);
        return;
    }
    waitexpiry(pacetimer);
}

}  // namespace

uint8_t* activepage() {
    // A page that would not fit the card (no mode yet, a test card) falls
    // back to the start of video memory.
    size_t origin = pageorigin;
    if (origin + framebytes > machine::vramsize()) origin = 0;
    return machine::vram() + origin;
}

void grabrect(uint8_t* buffer, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    getrows(buffer, x0, y0, x1, y1);
}

void blitrect(const uint8_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y) {
    putrows(buffer, width, height, x, y, 0);
}

void grabrectpart(uint8_t* buffer, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    getrows(buffer, x0, y0, x1, y1, true);
}

void blitrectpart(const uint8_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y) {
    putrows(buffer, width, height, x, y, 0, true);
}

void blitsubrect(const uint8_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y,
                 int32_t sourceskip) {
    putrows(buffer, width, height, x, y, sourceskip);
}

void fillarea(uint8_t colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    cliprect c;
    if (!clip(x0, y0, x1, y1, c)) return;
    uint8_t* page = activepage();
    for (int32_t r = 0; r < c.h; ++r) std::memset(page + size_t(c.y + r) * W + size_t(c.x), colour, size_t(c.w));
}

void cursorblit(const uint8_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y) {
    putrows(buffer, width, height, x, y, 0);
}

void cursorgrab(uint8_t* buffer, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    getrows(buffer, x0, y0, x1, y1);
}

// Only where drawing lands: a caller may point it at the shown page for a
// moment and back again with selectdrawpage(drawpage).
void selectdrawpage(int32_t page) { pageorigin = uint32_t(page & 1) * uint32_t(pagebytes); }

// Goes through selectdrawpage so that pageorigin changes along with drawpage; this also ends a
// temporary redirection.
void flipdrawpage() {
    drawpage ^= 1;
    selectdrawpage(drawpage);
}

void showpage(int32_t page) {
    if (lastpage == 0) return;
    const uint32_t offset = uint32_t(page & 1) * uint32_t(pagebytes);
    if (displaystartok) {
        const int32_t pitch = scanpitch > 0 ? scanpitch : W;
        const uint32_t line = offset / uint32_t(pitch);
        uint32_t pixel = offset % uint32_t(pitch);
        if (colourlimit == 15) pixel *= 8;
        else if (colourlimit == 0xFFFFFF) pixel /= 3;
        else if (colourlimit != 0xFF) pixel /= 2;
        machine::vbesetdisplaystart(pixel, line);
        return;
    }
    // The CRT controller's start address, at the start of a retrace.
    if (!noretrace) {
        // Wait until bit 0 clears, meaning the display is scanning, then until bit 3 rises at the
        // vertical retrace. Neither loop has a time limit, hence the noretrace test.
        while (machine::inport(0x3DA) & 0x01) {
        }
        while (!(machine::inport(0x3DA) & 0x08)) {
        }
    }
    // Each register takes an index write and then a data write. An interrupt handler that selected
    // another index in between would send the byte to the wrong register.
    machine::disableinterrupts();
    machine::outport(0x3D4, 0x0D);
    machine::outport(0x3D5, uint8_t(offset & 0xFF));
    machine::outport(0x3D4, 0x0C);
    machine::outport(0x3D5, uint8_t((offset >> 8) & 0xFF));
    machine::enableinterrupts();
}

void flipshownpage() {
    shownpage ^= 1;
    showpage(shownpage);
}

// Starting from 0 and 0, round one wipes page 1 and shows it, and round two does the same with
// page 0. Two flips bring both numbers back to where they began.
void clearpages() {
    for (int i = 0; i < 2; ++i) {
        flipdrawpage();
        if (wipeproc) wipeproc(0);
        else wipe8(0);
        flipshownpage();
    }
}

void beginhiddendraw() {
    syncretrace();
    // With mask 0 the DAC looks up entry 0 for every pixel, so the screen turns one colour while
    // video memory and palette stay as they are.
    machine::outport(0x3C6, 0x00);
    // Lifted before the flip, since cursorblit and cursorgrab go by pageorigin and would reach the
    // other page afterwards.
    if (cursorlevel == 1) liftcursor();
    flipdrawpage();
    hiddendraw = 1;
}

void endhiddendraw() {
#ifndef NDEBUG
    if (!hiddendraw) std::fprintf(stderr, "warning: endhiddendraw without beginhiddendraw\n");
#endif
    // Pairs with the drawpage flip in beginhiddendraw: from 0 and 0, begin makes drawpage 1 and
    // this makes shownpage 1.
    shownpage ^= 1;
    showpage(shownpage);
    // The mask stays at 0 during this wait, so the new start address can take effect before the
    // picture reappears.
    syncretrace();
    machine::outport(0x3C6, 0xFF);
    hiddendraw = 0;
    if (cursorlevel == 1) {
        saveunderlast();
        dropcursor();
    }
}

void syncretrace() {
    if (retraceoff) return;
    if (noretrace || pacetimer < 0) {
        resettimer(pacetimer);
        pacewait();
        return;
    }
    // Restarted so that the search for a retrace lasts one timer period at most. A call made
    // during a retrace falls straight through the first loop and returns when that same retrace
    // ends.
    resettimer(pacetimer);
    // Into the next retrace (or the timer runs out), then out of it.
    while (!(machine::inport(0x3DA) & 0x08) && !timerdone(pacetimer)) {
    }
    while (machine::inport(0x3DA) & 0x08) {
    }
}

// Needs retraceoff at 0, or syncretrace returns before polling and the unexpired timer reads as a
// retrace seen.
void calibrateretrace() {
    if (pacetimer >= 0) freetimer(pacetimer);
    pacetimer = newtimer(100);
    // Cleared for the probe: with it set, syncretrace would wait on the timer alone and learn
    // nothing about the port.
    noretrace = 0;
    syncretrace();
    const bool none = timerdone(pacetimer) != 0;
    freetimer(pacetimer);
    noretrace = none ? 1 : 0;
    pacetimer = newtimer(none ? 1 : 2);
}

// The wait comes before the argument checks, so a call that writes nothing still paces its caller.
void writedac(int32_t first, int32_t count, const uint8_t* triples) {
    syncretrace();
    if (retraceoff) machine::poll();  // still a poll point without the wait
    if (!triples || first < 0 || first > 255 || count < 1) return;
    count = std::min(count, 256 - first);  // never past entry 255
    // The start index is sent once, as the DAC moves on after each third component. With first =
    // 250, a count of 10 has become 6 entries, or 18 writes.
    machine::outport(0x3C8, uint8_t(first));
    for (int32_t i = 0; i < count * 3; ++i) machine::outport(0x3C9, triples[i]);
}

void mapbank(int32_t bank) { mappedbank = bank; }

void resetscreenfortest() {
    drawpage = 0;
    shownpage = 0;
    pageorigin = 0;
    hiddendraw = 0;
    retraceoff = 0;
    noretrace = 1;
    pacetimer = -1;
    mappedbank = -1;
}
