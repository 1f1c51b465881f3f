#include "platform/mouse.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/machine/machine.h"
#include "platform/screen.h"
#include "platform/sprite.h"

std::vector<cursorframe> cursorframes;
int32_t curcursor = pointerframe;
int32_t cursorhotx = 0, cursorhoty = 0;
uint8_t cursorsave[cursormax * cursormax];
uint8_t cursorwork[cursormax * cursormax];
int32_t cursorsavew = 0, cursorsaveh = 0;
int32_t cursorsavex = 0, cursorsavey = 0;
int32_t cursorclipx = 0, cursorclipy = 0;
int32_t cursorlastx = 0, cursorlasty = 0;
int32_t cursorlevel = 1;
int32_t busyframe = 0;
uint8_t cursorpalette[24];

namespace {

// The file's fixed places: palette entries 248-255, the count, the frames.
constexpr long paletteat = 751, countat = 775, framesat = 779;

int32_t readi32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

bool shown() { return cursorlevel == 1; }

// Before startmouse (and in tests of other screens) there are no frames:
// the cursor routines then draw nothing.
bool loaded() { return curcursor >= 0 && static_cast<size_t>(curcursor) < cursorframes.size(); }

const cursorframe& frame() { return cursorframes[static_cast<size_t>(curcursor)]; }

// Saves the screen under the cursor placed for the pointer at (x, y), and
// records the place: a save that did not would leave the next put-back at
// an older place (a ghost).
void saveat(int32_t x, int32_t y) {
    cursorlastx = x;
    cursorlasty = y;
    if (!loaded()) {
        cursorsavew = cursorsaveh = 0;
        return;
    }
    int32_t left = x - cursorhotx, top = y - cursorhoty;
    int32_t w = frame().w, h = frame().h;
    // Both clips start at 0 on every save: one left over from the left edge
    // would shift the frame when the cursor is cut at the right edge.
    cursorclipx = cursorclipy = 0;
    if (left + w > machine::screenw)
        w = machine::screenw - left;
    else if (left < 0) {
        w += left;
        cursorclipx = left;
    }
    if (top + h > machine::screenh)
        h = machine::screenh - top;
    else if (top < 0) {
        h += top;
        cursorclipy = top;
    }
    cursorsavew = std::max(w, 0);
    cursorsaveh = std::max(h, 0);
    cursorsavex = std::max(left, 0);
    cursorsavey = std::max(top, 0);
    if (cursorsavew > 0 && cursorsaveh > 0)
        cursorgrab(cursorsave, cursorsavex, cursorsavey, cursorsavex + cursorsavew, cursorsavey + cursorsaveh);
}

void putback() {
    if (cursorsavew > 0 && cursorsaveh > 0) cursorblit(cursorsave, cursorsavew, cursorsaveh, cursorsavex, cursorsavey);
}

}  // namespace

// The redraw every change of place or frame ends in (shown cursor only).
// Not during a hidden redraw: the cursor is lifted then, and drawing it on
// the hidden page would leave it in the new screen, under the next save.
void redrawcursor() {
    if (!shown() || hiddendraw) return;
    restoreunder();
    saveunder();
    drawcursor();
}

bool loadcursors(const char* name, uint8_t paletteout[24], std::vector<cursorframe>& frames) {
    frames.clear();
    FILE* f = machine::dosopen(name, "rb");
    if (!f) return false;
    std::vector<uint8_t> file;
    uint8_t chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) file.insert(file.end(), chunk, chunk + n);
    std::fclose(f);

    if (file.size() < static_cast<size_t>(framesat)) return false;
    int32_t count = readi32(&file[countat]);
    if (count < cursorframesneeded) return false;
    std::memcpy(paletteout, &file[paletteat], 24);

    size_t at = framesat;
    std::vector<cursorframe> got;
    for (int32_t i = 0; i < count; ++i) {
        if (file.size() - at < 20) return false;
        cursorframe fr;
        fr.xoff = readi32(&file[at]);
        fr.yoff = readi32(&file[at + 4]);
        fr.w = readi32(&file[at + 8]);
        fr.h = readi32(&file[at + 12]);
        fr.size = readi32(&file[at + 16]);
        at += 20;
        // The save-under buffers hold 80 x 80; offsets are sprite offsets.
        if (fr.w < 0 || fr.h < 0 || fr.w > cursormax || fr.h > cursormax) return false;
        if (fr.xoff < -128 || fr.xoff > 127 || fr.yoff < -128 || fr.yoff > 127) return false;
        if (fr.size < 0 || file.size() - at < static_cast<size_t>(fr.size)) return false;
        const uint8_t* rows = file.data() + at;
        if (!spriterowsvalid(rows, size_t(fr.size), fr.w, fr.h)) return false;
        fr.data.assign(rows, rows + fr.size);
        at += static_cast<size_t>(fr.size);
        got.push_back(std::move(fr));
    }
    frames = std::move(got);
    return true;
}

void freecursors(std::vector<cursorframe>& frames) { std::vector<cursorframe>().swap(frames); }

void saveunder() { saveat(mousex, mousey); }
void saveunderlast() { saveat(cursorlastx, cursorlasty); }

void restoreunder() {
    if (shown()) putback();
}

void drawcursor() {
    size_t n = static_cast<size_t>(cursorsavew) * static_cast<size_t>(cursorsaveh);
    if (n == 0 || !loaded()) return;
    std::memcpy(cursorwork, cursorsave, n);
    const cursorframe& fr = frame();
    blitsprite(fr.data.data(), fr.w, fr.h, cursorwork, cursorclipx, cursorclipy, cursorsavew, cursorsaveh);
    cursorblit(cursorwork, cursorsavew, cursorsaveh, cursorsavex, cursorsavey);
}

// Off and on are lift and drop at the step between levels 1 and 0.
void cursoroff() {
    liftcursor();
    --cursorlevel;
}

void cursoron() {
    ++cursorlevel;
    dropcursor();
}

void liftcursor() {
    if (cursorlevel == 1 && !hiddendraw) putback();
}

void dropcursor() {
    if (cursorlevel != 1) return;
    if (hiddendraw) {
        saveunderlast();
    } else {
        saveunder();
        drawcursor();
    }
}

void animatebusy() {
    machine::poll(machine::pollkind::input);
    if (!shown()) return;
    readmouse();
    busyframe = busyframe + 1;
    if (busyframe == pointerframe) busyframe = pointerframe + 1;
    if (busyframe >= 20) busyframe = 0;
    curcursor = busyframe;
    redrawcursor();
}

void showwaitcursor(uint8_t redraw) {
    if (curcursor == waitframe) return;
    curcursor = waitframe;
    if (redraw) redrawcursor();
}

void showpointer() {
    if (curcursor != waitframe) return;
    curcursor = pointerframe;
    redrawcursor();
}

void resetmousefortest() {
    freecursors(cursorframes);
    curcursor = pointerframe;
    cursorhotx = cursorhoty = 0;
    std::memset(cursorsave, 0, sizeof cursorsave);
    std::memset(cursorwork, 0, sizeof cursorwork);
    cursorsavew = cursorsaveh = cursorsavex = cursorsavey = 0;
    cursorclipx = cursorclipy = 0;
    cursorlastx = cursorlasty = 0;
    cursorlevel = 1;
    busyframe = 0;
    std::memset(cursorpalette, 0, sizeof cursorpalette);
    rawmousex = rawmousey = rawbuttons = rawbuttons2 = 0;
    rawpressed = rawclickpressed = 0;
    mousex = mousey = mouseleft = mouseright = 0;
    clickx = clicky = clicklatch = clickright = 0;
}
