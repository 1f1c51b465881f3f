// Unit figures: a unit drawn from up to three layers chosen by its design -
// a body (with its armour), an extra piece (a mount) and a weapon placed at
// a race's own spot on the body - or as a wizard or a digging machine;
// mirrored, meshed (invisible units), as a shadow and with a race badge.
// drawfigure composes into the draw target (normally the map-view buffer),
// drawfigureicon draws the plainer dialog form, animatemove slides a figure
// one cell on the screen.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/spriteset.h"

// The draw target, clipped to drawwidth x drawheight; one saved copy.
extern uint8_t* drawbuf;
extern int32_t drawwidth, drawheight;
void savedrawtarget();
void restoredrawtarget();

// The sprite sets of the figures.
extern std::vector<spriteframe> figuresprites;  // bodies x armour, creatures, mounts
extern std::vector<spriteframe> weaponsprites;  // weapons 8-62
extern std::vector<spriteframe> wizsprites;     // race x 6 + magic tier
extern std::vector<spriteframe> enginesprites;  // digging machines, 3 x direction + machine
extern std::vector<spriteframe> smallsprites;   // race badges, frame race + 1
// Loads the five sets; a missing or damaged one ends the game (fatalopen).
void loadfiguresprites();
void freefiguresprites();

constexpr int figureraces = 8;
constexpr int weaponslots = 55;  // weapons 8-62
// Per race, the top-left of each weapon from the figure's origin.
extern int8_t weaponoffsets[figureraces][weaponslots][2];
// Reads spr\weapons.of0 ... of7; a missing or short file ends the game.
void loadweaponoffsets();
// Reads one offsets file into a race's table: false when missing or short.
bool readweaponoffsets(const char* name, int race);

// The highest magic research level of each race's player (0-5): picks the
// wizard figure.
extern uint8_t magictier[figureraces];

// The background under a moving figure and the area each frame of a move is
// composed in (432 x 216 each).
constexpr int32_t figurebufbytes = 432 * 216;
extern uint8_t* figureback;
extern uint8_t* figurework;
void allocfigurebufs();
void freefigurebufs();

constexpr int32_t figurenone = 200;  // an absent body, weapon, armour or extra
constexpr uint32_t figuredither = 0x0000FF00u, figuremirror = 0x00FF0000u, figureshadow = 0x0F000000u,
                   figurebadge = 0xF0000000u;

// Composes a figure into the draw target. A weapon outside 8-62 that is
// neither 200 nor 300 and up ends the game: "illegal weapon id %d in imagelo".
void drawfigure(int32_t body, int32_t weapon, int32_t armour, int32_t extra, int32_t x, int32_t y, uint32_t flags);
// The dialog form: aligned to the body's top, no mirror, mesh or shadow;
// bits 28-31 draw through remaptable.
void drawfigureicon(int32_t body, int32_t weapon, int32_t armour, int32_t extra, int32_t x, int32_t y,
                    uint32_t flags);
// Slides a figure one cell in a keypad direction ('1'-'9'), composing each
// frame over figureback in figurework (width x height) and putting it at
// the screen place (sx, sy).
void animatemove(int32_t body, int32_t weapon, int32_t armour, int32_t extra, int32_t sx, int32_t sy, char direction,
                 int32_t width, int32_t height, int32_t fx, int32_t fy, uint32_t flags);

// What the map view does while a figure slides: draw the cell highlight
// into the frame, and step its cell animations and highlight colours. Set
// by the map view; empty hooks are skipped.
extern void (*moveanimhighlight)(int32_t x, int32_t y, uint8_t* buffer, int32_t width, int32_t height);
extern void (*moveanimstep)();

// The four bytes that name a unit's figure: body (a race 0-7, or a creature
// item above 10), main item (a weapon, 20 the wizard, or a crew item),
// armour (67-80) and mount (63-66); 0 is none. The same bytes open a unit,
// a city's build, a battle row, a unit shipment and a design.
struct unitlook {
    uint8_t body = 0;
    uint8_t main = 0;
    uint8_t armour = 0;
    uint8_t mount = 0;
};

// Main items that are digging machines (22, 42, 62) and crew items drawn
// without a body (19-21, 37-41, 57-61, the wizard among them).
bool isengineer(int32_t main);
bool isdrawnalone(int32_t main);

// A unit drawn into a dialog picture of width x height at (x, y): an
// engineer as its machine 10 right and 4 up, a crew item alone 16 down,
// any other unit as body, weapon, armour and mount 4 up. The flags are
// drawfigureicon's. The draw target is the same afterwards.
void drawunitfigure(const unitlook* look, uint8_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y,
                    uint32_t flags);

// Back to the state at load: for tests.
void resetfiguresfortest();
