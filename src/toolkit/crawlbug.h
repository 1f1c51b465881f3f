// The crawling bug of the spell books: a small creature drawn over a
// private copy of the screen around it, rotated to its heading. It rests
// and watches the pointer, dashes off, wanders along planned routes,
// wiggles at the edges of its area, runs back to rest, and flees a click
// near it. One bug; its state is module-wide.
#pragma once

#include <cstdint>
#include <vector>

// Behaviours.
enum : uint8_t { bugwatching = 1, bugwandering = 2, bugsettling = 3, bugreturning = 4, bugdashing = 5, bugdashover = 6 };

struct bugpoint {
    int32_t x = 1000, y = 0;  // x 1000: empty or reached
    uint8_t edge = 0;         // pushed onto the area's border; then the wiggle's counter
};

struct bugstate {
    uint8_t started = 0, redraw = 0, cursorcare = 1;
    int32_t w = 0, h = 0, W = 0, H = 0;  // frame and window sizes
    std::vector<std::vector<uint8_t>> frames;
    int32_t steptimer = -1, resttimer = -1;
    int32_t winx = 0, winy = 0;
    std::vector<uint8_t> window, clean, work;
    int32_t centrex = 0, centrey = 0;
    uint8_t heading = 0;
    int32_t frame = 20;
    int32_t stepx = 0, stepy = 0;
    int32_t turn = 0;
    uint8_t behaviour = bugwatching;
    int32_t settle = 100;
    int32_t restx = 245, resty = 243;
    bugpoint waypoints[20];
    int32_t swing[4] = {1, 1, 1, 1};  // walking, standing, twitching, turning frames
    // Per heading: cosine and sine x 1024.
    int32_t cosines[256] = {}, sines[256] = {};
};

extern bugstate bug;

// The bug's area: its centre stays within these.
constexpr int32_t bugleft = 70, bugright = 560, bugtop = 70, bugbottom = 400;

// Starts the bug from its frames file (dlgs\bug.fin); a missing or damaged
// file ends the game (fatalopen).
void initbug(const char* name);
void exitbug();
// One step when the step timer has run out: 1 when something was drawn.
int32_t movebug();
void hidebug();
void showbug();
int32_t drawbug(int32_t stepx, int32_t stepy);
// +1, -1 or 0 towards the point; bug.turn holds the signed steps.
int32_t turnbug(int32_t x, int32_t y);
// Plans a route of up to 19 waypoints from the centre to (x, y) into
// bug.waypoints (19 the target); the centre and heading stay.
void routebug(int32_t x, int32_t y);
// Route planning's tries for waypoint 0-18: whether try n (from 0) is
// wild, and whether it is refused, from the turn towards the point (after
// any turn ahead), the point pushed onto the border, and for waypoint 18
// the turn from the point towards the target.
bool routewild(int waypoint, int tries);
bool routerefused(int waypoint, int tries, int32_t turn, bool edge, int32_t aim);
// The window's rectangle on the screen.
struct bugrect {
    int32_t x = 0, y = 0, w = 0, h = 0;
};
bugrect bugwindow();

// Back to the state at load: for tests.
void resetbugfortest();
