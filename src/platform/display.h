// The display mode: finding the VESA BIOS, choosing and setting the one mode
// the game runs in (640 x 480, 256 colours, two pages), and going back to the
// text screen at exit.
//
// The page arithmetic and the choice of mode are pure functions over mode
// records (calcpages, pickvideomode), so that any card can be reasoned about;
// checkvbe and choosevideomode drive them from the machine's video BIOS.
#pragma once

#include <cstdint>
#include <vector>

// What the BIOS tells of one mode, and the pages we make of it.
struct modeinfo {
    uint16_t number = 0;
    int32_t width = 0, height = 0;
    int32_t bytesperline = 0;
    int32_t bitsperpixel = 0;
    int32_t memorymodel = 0;  // 3 planar, 4 packed pixel, 6 direct colour
    int32_t lastpage = 0;     // number of the last display page (0: no flipping)
    int32_t pagebytes = 0;    // bytes per page, rounded up
};

constexpr int modelistmax = 54;  // entries of modelist, terminator included

// Mode state, set by setvbemode.
extern int32_t xlimit, ylimit;  // largest x and y (639, 479)
extern int32_t scanpitch;       // bytes per scan line
extern int32_t lastpage;
extern int32_t pagebytes;
extern int32_t colourlimit;  // largest pixel value of the mode
extern int32_t granshift;    // bank number to window position, in granularity units

// Detection state, set by detectvbe.
extern uint16_t modelist[modelistmax];  // ends with 0xFFFF
extern int32_t vbememkb;
extern int16_t displaystartok;  // the BIOS moved the display start during detection
extern int32_t oldvideomode;    // the BIOS mode found before the first mode set
extern int16_t had50rows;       // the text screen had 50 rows

// Page size and last page of a mode on a card with memkb of video memory.
// Without a working display start only the first 256 KB (planar) or 64 KB
// are reachable, so a packed mode then has no second page.
void calcpages(const modeinfo& mode, int32_t memkb, bool displaystart, int32_t& lastpageout,
               int32_t& pagebytesout);

// True when a mode (pages already worked out) is one the game can run in:
// 640 x 480, 8 bits, packed pixels, at least two pages.
bool modequalifies(const modeinfo& mode);
// The mode to set from the modes the BIOS answered, in list order: the last
// qualifying one; -1 when none qualifies.
int32_t pickvideomode(const std::vector<modeinfo>& answered);

// The VBE version (0x0102, 0x0200...) or 0 without a VBE; fills the
// detection state. With test set, the first graphics mode is set once to see
// whether the display start can be moved, then the text mode comes back.
int32_t detectvbe(int32_t test);
// detectvbe with the test; a VBE older than 1.2 ends the program (exit 1).
void checkvbe();
// Mode information of one mode, pages included: 1 when the BIOS lists and
// supports it. Modes up to 0x13 come from the standard VGA table.
int32_t querymode(uint16_t mode, modeinfo& out);
// Chooses and sets the game's mode and calibrates the retrace; a card
// without the mode, or a mode that will not set, ends the program (exit 1).
void choosevideomode();
// Sets a mode and fills the mode state and the drawing table: 1 on success.
int32_t setvbemode(uint16_t mode);
// Back to the text mode found at start (50 rows again if it had them).
void restoretextmode();

// The 8-bit DAC probe of detection; the game keeps 6-bit components anyway.
int32_t trydac8();
void setdac6();
// Not used by the game: moves the display start; 1 when the BIOS answered.
int32_t setdisplaystart(int32_t x, int32_t y);

// Back to the state at load: for tests, after machine::resetfortest().
void resetdisplayfortest();
