// Cell animations of the map window: the pick on worked cells, the city
// banners, the mine belts, the building site and the digging rotors, kept in
// a table of slots over the 10 x 10 window and stepped at 60 Hz from every
// waiting loop (idleanims); and the selection badge with its running
// colours.
#pragma once

#include <cstdint>
#include <vector>

// One animation set: its frames (run-length sprite rows) and how it runs.
struct animframe {
    uint8_t w = 0, h = 0;
    std::vector<uint8_t> data;
};
struct animset {
    std::vector<animframe> frames;
    uint8_t count = 0;
    uint8_t width = 0, height = 0;  // of its last frame
    uint8_t speed = 1;              // ticks per frame
    uint8_t loop = 0;               // 1 loops, 0 runs forward and back
};

// One slot of the table.
struct cellanim {
    uint8_t set = 0;
    uint8_t active = 0;
    int8_t frame = 0;
    int8_t direction = 1;  // bouncing sets: +1 or -1
    uint8_t ticks = 1;
    uint8_t badge = 0;     // the selection badge is drawn with the animation
};

// The sets in load order: 0 pick, 1 the extra side's banner, 2-9 the
// races' banners, 10-12 the bronze, iron and mithril belts, 13 the building
// site, 14-43 the rotors (14 + 3 x direction index + machine).
constexpr int setpick = 0, setwhite = 1, setbanner0 = 2, setbelt0 = 10, setbuild = 13, setrotor0 = 14;
constexpr int animsetsneeded = 44;
constexpr int animcell = 36;
constexpr int maxanimframes = 128;  // frames 0-127: what a slot's signed frame holds
constexpr int animslots = 200;  // slot row x 10 + column; + 100 under a rotor

extern std::vector<animset> animsets;
extern cellanim viewanims[animslots];

// Rotor offsets from the cell's corner and the direction of each index.
struct rotoroffset {
    int8_t x, y;
};
extern const rotoroffset rotoroffsets[10];
// The direction index of a direction character ('1'-'4', '6'-'9', 'd', 'u'),
// -1 for any other.
int rotorindex(char direction);

// Sets the module up over the 432 x 432 map-view buffer: work buffer, slots,
// the 1-tick timer, every set and the eye. A missing or damaged file ends
// the game through fatalopen with its name.
void initviewanims(uint8_t* viewbuffer);
void exitviewanims();
// Appends one set read from an animation file; false for a missing or
// damaged file (fewer than 2 frames, a frame over 36 x 36, bad rows).
bool loadanimset(const char* name, int speed, int loop);
// Appends the 30 rotor sets of 12 frames from one file, set i with speed
// 4 - (i mod 3).
bool loadrotorsets(const char* name, int loop);

int32_t animrandom(int32_t n);
void clearviewanims();
// Starts an animation in a window cell (column, row 0-9); the slot, or -1
// for a cell outside the window or an unknown set.
int startcellanim(int col, int row, int set);
void nextanimframe(int slot);
int prevanimframe(int slot);
// Draws a frame over the work buffer and puts the set's width x height on
// the screen at (x, y); only for 10 <= x, y <= 335.
void putcellanim(int set, int frame, int x, int y);
void putrotorcell(int col, int row);
void stepviewanims();
void drawviewanims();

// The selection badge of the cell whose corner is (x, y). drawcellmark (on
// the screen) and drawcellmarkclip (into a buffer, clipped) first make one
// call of the colour cycle; drawcellmarkbuf does not.
void drawcellmark(int x, int y);
void drawcellmarkbuf(int x, int y, uint8_t* buffer, int pitch);
void drawcellmarkclip(int x, int y, uint8_t* buffer, int width, int height);
// One call of the colour cycle of entries 1-12 (acts on every sixth).
void cyclemarkcolours();

// The idle work of every waiting loop: the eye, then the due animations.
void idleanims();

// The work buffer (for tests) and a return to the state at load.
const uint8_t* animworkbuffer();
void resetviewanimsfortest();
