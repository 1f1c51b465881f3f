#include "platform/display.h"

#include <cstdio>

#include "platform/drawing.h"
#include "platform/machine/machine.h"
#include "platform/screen.h"

int32_t xlimit = 0, ylimit = 0;
int32_t scanpitch = 0;
int32_t lastpage = 0;
int32_t pagebytes = 0;
int32_t colourlimit = 0;
int32_t granshift = 0;

uint16_t modelist[modelistmax] = {0xFFFF};
int32_t vbememkb = 0;
int16_t displaystartok = 0;
int32_t oldvideomode = 3;
int16_t had50rows = 0;

namespace {

constexpr int32_t kb = 1024;
constexpr int32_t bank = 64 * kb;
constexpr uint16_t skippedmode = 0x6A;  // never queried: some BIOSes hang on it

// The README this edition ships.
const char* const readmeline = "\nPlease refer to README.md for possible solutions.";

[[noreturn]] void leave(const char* line) {
    std::printf("%s%s", line, readmeline);
    std::fflush(stdout);
    machine::dosexit(1);
}

// The standard VGA modes up to 0x13 that the BIOS table knows.
bool standardmode(uint16_t mode, modeinfo& out) {
    struct row {
        uint16_t mode;
        int32_t w, h, bpl, bpp;
    };
    static const row table[] = {
        {0x0D, 320, 200, 40, 4}, {0x0E, 640, 200, 80, 4}, {0x10, 640, 350, 80, 4},
        {0x12, 640, 480, 80, 4}, {0x13, 320, 200, 320, 8},
    };
    for (const row& r : table) {
        if (r.mode != mode) continue;
        out.number = mode;
        out.width = r.w;
        out.height = r.h;
        out.bytesperline = r.bpl;
        out.bitsperpixel = r.bpp;
        out.memorymodel = r.bpp == 4 ? 3 : 4;
        return true;
    }
    return false;
}

int32_t limitofdepth(int32_t bpp) {
    switch (bpp) {
    case 4: return 15;
    case 8: return 0xFF;
    case 15: return 0x7FFF;
    case 16: return 0xFFFF;
    case 24:
    case 32: return 0xFFFFFF;
    default: return colourlimit;
    }
}

}  // namespace

void calcpages(const modeinfo& mode, int32_t memkb, bool displaystart, int32_t& lastpageout,
               int32_t& pagebytesout) {
    int64_t usable = displaystart ? int64_t(memkb) * kb : (mode.memorymodel == 3 ? 256 * kb : 64 * kb);
    const int64_t raw = int64_t(mode.bytesperline) * mode.height;
    int64_t size;
    if (mode.bitsperpixel == 4 && raw <= 8 * kb) size = 8 * kb;
    else if (mode.bitsperpixel == 4 && raw <= 16 * kb) size = 16 * kb;
    else if (mode.bitsperpixel == 4 && raw <= 32 * kb) size = 32 * kb;
    else size = (raw + bank - 1) / bank * bank;
    if (mode.memorymodel == 3) usable /= 4;  // one plane
    // A mode with no size (a broken BIOS answer) has no pages at all.
    if (raw <= 0 || size > INT32_MAX) {
        lastpageout = 0;
        pagebytesout = 0;
        return;
    }
    pagebytesout = int32_t(size);
    lastpageout = size <= usable ? int32_t(usable / size - 1) : 0;
}

bool modequalifies(const modeinfo& m) {
    return m.bitsperpixel == 8 && m.memorymodel == 4 && m.width == 640 && m.height == 480 &&
           m.lastpage >= 1;
}

int32_t pickvideomode(const std::vector<modeinfo>& answered) {
    int32_t chosen = -1;
    for (size_t i = 0; i < answered.size(); ++i)
        if (modequalifies(answered[i])) chosen = int32_t(i);
    return chosen;
}

int32_t detectvbe(int32_t test) {
    const machine::vbeinfo info = machine::vbecontrollerinfo();
    if (!info.ok) return 0;

    // The BIOS list, index for index; the last slot is the terminator, so a
    // longer list is cut.
    size_t n = 0;
    for (; n < info.modelist.size() && n + 1 < size_t(modelistmax); ++n) {
        if (info.modelist[n] == 0xFFFF) break;
        // The skipped mode's slot gets 0, which no query answers (keeping the
        // slot's old contents could leave an old terminator in the list).
        modelist[n] = info.modelist[n] == skippedmode ? 0 : info.modelist[n];
    }
    modelist[n] = 0xFFFF;
    vbememkb = int32_t(info.totalmemory64k) * 64;

    for (size_t i = 0; modelist[i] != 0xFFFF; ++i) {
        machine::vbemode m;
        if (!machine::vbemodeinfo(modelist[i], m)) continue;
        if (m.memorymodel != 3 && m.memorymodel != 4) continue;
        if (test) {
            setvbemode(modelist[i]);
            displaystartok = machine::vbesetdisplaystart(10, 10) ? 1 : 0;
            if (trydac8()) setdac6();
            restoretextmode();
        }
        break;
    }
    return info.version;
}

void checkvbe() {
    if (detectvbe(1) < 0x0102) leave("\nKelvorin requires a VESA VBE 1.2 compatible SuperVGA.");
}

int32_t querymode(uint16_t mode, modeinfo& out) {
    out = modeinfo{};
    if (mode <= 0x13) {
        if (!standardmode(mode, out)) return 0;
    } else {
        machine::vbemode m;
        if (!machine::vbemodeinfo(mode, m) || !(m.attributes & 1)) return 0;
        out.number = mode;
        out.width = m.width;
        out.height = m.height;
        out.bytesperline = m.pitch;
        out.bitsperpixel = m.bitsperpixel;
        out.memorymodel = m.memorymodel;
        // Packed pixels of more than a byte are direct colour in all but name.
        if (out.memorymodel == 4 && out.bitsperpixel > 8) out.memorymodel = 6;
        // A 16-bit direct-colour mode with one unused bit is 5-5-5: 15 bits.
        if (out.memorymodel == 6 && out.bitsperpixel == 16 && m.reservedmasksize == 1) out.bitsperpixel = 15;
    }
    calcpages(out, vbememkb, displaystartok != 0, out.lastpage, out.pagebytes);
    return 1;
}

void choosevideomode() {
    // The window is the display: without it there is no mode to be had.
    if (!machine::boot()) leave("\nCould not find the required video mode");

    std::vector<modeinfo> answered;
    for (size_t i = 0; i < size_t(modelistmax) && modelist[i] != 0xFFFF; ++i) {
        modeinfo m;
        if (querymode(modelist[i], m)) answered.push_back(m);
    }
    const int32_t chosen = pickvideomode(answered);
    // The game cannot go on without its mode: both end the program.
    if (chosen < 0) leave("\nCould not find the required video mode");
    scanpitch = answered[size_t(chosen)].bytesperline;
    if (!setvbemode(answered[size_t(chosen)].number)) leave("\nERROR: Video mode did not set correctly!");
    calibrateretrace();
}

int32_t setvbemode(uint16_t mode) {
    oldvideomode = machine::biosgetmode() & 0x7F;
    had50rows = oldvideomode == 3 && machine::biostextrows() == 50 ? 1 : 0;
    if (!machine::vbesetmode(mode)) return 0;

    modeinfo m;
    querymode(mode, m);
    xlimit = m.width - 1;
    ylimit = m.height - 1;
    scanpitch = m.bytesperline;
    lastpage = m.lastpage;
    pagebytes = m.pagebytes;

    filldrawroutines(m.bitsperpixel);
    colourlimit = limitofdepth(m.bitsperpixel);

    // The window granularity, asked of a VBE mode standing for the standard ones.
    machine::vbemode g;
    const uint16_t asked = mode > 0x13 ? mode : mode == 0x13 ? 0x101 : 0x102;
    granshift = 0;
    if (machine::vbemodeinfo(asked, g)) {
        for (int32_t s = 0; s <= 6; ++s)
            if ((64 >> s) == g.granularitykb) {
                granshift = s;
                break;
            }
    }
    mappedbank = -1;
    return 1;
}

void restoretextmode() {
    machine::biossetmode(uint8_t(oldvideomode));
    if (had50rows) machine::biosload8x8font();
}

int32_t trydac8() {
    int answered = 0;
    if (!machine::vbesetdacwidth(8, answered) || answered == 6) return 0;
    return answered == 8 ? 1 : 0;
}

void setdac6() {
    int answered = 0;
    machine::vbesetdacwidth(6, answered);
}

int32_t setdisplaystart(int32_t x, int32_t y) {
    if (x < 0 || y < 0) return 0;
    return machine::vbesetdisplaystart(uint32_t(x), uint32_t(y)) ? 1 : 0;
}

void resetdisplayfortest() {
    xlimit = ylimit = 0;
    scanpitch = 0;
    lastpage = 0;
    pagebytes = 0;
    colourlimit = 0;
    granshift = 0;
    for (uint16_t& m : modelist) m = 0;
    modelist[0] = 0xFFFF;
    vbememkb = 0;
    displaystartok = 0;
    oldvideomode = 3;
    had50rows = 0;
}
