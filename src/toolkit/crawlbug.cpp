/*
 * Animates one bug that crawls over the 640 by 480 screen, with all its state in the global bug.
 * After initbug, the program's loop calls movebug; when the step timer is due, changebehaviour
 * picks the state, that state's function sets heading, frame and step, and drawbug paints the
 * result. Walking follows a route of 20 waypoints planned by routebug. Three buffers keep the
 * screen intact: window is the screen piece with a 10-pixel border, clean is the background of its
 * inner part, and work is that background with the bug on it.
 */
#include "toolkit/crawlbug.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/fastrandom.h"
#include "platform/fatal.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/timer.h"

bugstate bug;

namespace {

constexpr const char* bugfile = "dlgs\\bug.fin";
// Candidate resting points; changebehaviour takes the one that needs the smallest turn.
constexpr int fixedpoints[5][2] = {{251, 251}, {400, 350}, {559, 160}, {310, 80}, {100, 350}};
enum { swingwalk = 0, swingstand = 1, swingtwitch = 2, swingturn = 3 };

// Puts the bytes together lowest first, so the result does not depend on the machine's byte order
// or on alignment.
int32_t readi32(const uint8_t* p) { return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24); }

void readframes(const char* name) {
    FILE* f = machine::dosopen(name, "rb");
    if (!f) fatalopen(bugfile);
    std::vector<uint8_t> data;
    uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
    std::fclose(f);
    if (data.size() < 779) fatalopen(bugfile);
    int32_t count = readi32(&data[775]);
    // Frames 0-30 are drawn: fewer, or frames of different sizes, cannot serve.
    if (count < 31 || count > 1000) fatalopen(bugfile);
    // Each frame has a 16-byte header, with width and height in its last 8 bytes, followed by one
    // byte per pixel.
    size_t at = 779;
    for (int32_t i = 0; i < count; ++i) {
        if (at + 16 > data.size()) fatalopen(bugfile);
        int32_t w = readi32(&data[at + 8]), h = readi32(&data[at + 12]);
        at += 16;
        // The first frame sets the size and all others must match it, because the buffers are made
        // for one size only.
        if (w <= 0 || h <= 0 || w > 200 || h > 200 || (i > 0 && (w != bug.w || h != bug.h))) fatalopen(bugfile);
        if (at + size_t(w) * size_t(h) > data.size()) fatalopen(bugfile);
        bug.w = w, bug.h = h;
        bug.frames.emplace_back(data.begin() + long(at), data.begin() + long(at + size_t(w) * size_t(h)));
        at += size_t(w) * size_t(h);
    }
}

void maketables() {
    for (int i = 0; i < 256; ++i) {
        // A full circle is 256 heading units, so a heading fits a byte and wraps by itself. The
        // tables hold the values times 1024 for integer arithmetic.
        double a = i * 0.02453125;
        bug.cosines[i] = int32_t(std::cos(a) * 1024.0);
        bug.sines[i] = int32_t(std::sin(a) * 1024.0);
    }
}

void centrefromwindow() {
    bug.centrex = bug.winx + bug.W / 2;
    bug.centrey = bug.winy + bug.H / 2;
}

// The window kept on the screen.
void clampwindow() {
    bug.winx = std::clamp(bug.winx, 0, 640 - bug.W);
    bug.winy = std::clamp(bug.winy, 0, 480 - bug.H);
}

void innertoclean() {
    for (int r = 0; r < bug.h; ++r)
        std::memcpy(&bug.clean[size_t(r * bug.w)], &bug.window[size_t((r + 10) * bug.W + 10)], size_t(bug.w));
}

void toinner(const std::vector<uint8_t>& src) {
    for (int r = 0; r < bug.h; ++r)
        std::memcpy(&bug.window[size_t((r + 10) * bug.W + 10)], &src[size_t(r * bug.w)], size_t(bug.w));
}

void grabwindow() { grabrect(bug.window.data(), bug.winx, bug.winy, bug.winx + bug.W, bug.winy + bug.H); }

// The frame turned about its centre, nearest pixel, over the work copy.
void rotateframe() {
    const std::vector<uint8_t>& f = bug.frames[size_t(std::clamp(bug.frame, 0, 30))];
    // The frame's first pixel gives the transparent colour, so the top left corner of every frame
    // must be background.
    const uint8_t clear = f[0];
    int h = bug.heading == 0 ? 1 : bug.heading == 255 ? 254 : bug.heading;
    const int32_t cs = bug.cosines[h], sn = bug.sines[h];
    const int32_t cx = bug.w * 512, cy = bug.h * 512;  // centre in 1/1024 pixels
    for (int row = 0; row < bug.h; ++row)
        for (int col = 0; col < bug.w; ++col) {
            // Goes from each target pixel back to its source pixel, so the turned picture has no
            // holes. The 512 is half a pixel and measures from pixel centres.
            int32_t dx = col * 1024 + 512 - cx, dy = row * 1024 + 512 - cy;
            int32_t sx = (cx + (dx * cs + dy * sn) / 1024) / 1024;
            int32_t sy = (cy + (-dx * sn + dy * cs) / 1024) / 1024;
            if (sx < 0 || sy < 0 || sx >= bug.w || sy >= bug.h) continue;
            uint8_t v = f[size_t(sy * bug.w + sx)];
            if (v != clear) bug.work[size_t(row * bug.w + col)] = v;
        }
}

void swingframe(int which, int lo, int hi) {
    // The frame runs back and forth between lo and hi. Each kind of movement has its own
    // direction, so changing from one to another does not disturb it; a frame outside the range
    // starts again from lo.
    int32_t& dir = bug.swing[which];
    if (bug.frame < lo || bug.frame > hi) bug.frame = lo;
    bug.frame += dir;
    if (bug.frame >= hi) bug.frame = hi, dir = -1;
    if (bug.frame <= lo) bug.frame = lo, dir = 1;
}

void clearwaypoints() {
    for (bugpoint& p : bug.waypoints) p = bugpoint{};
}

bool within(int32_t a, int32_t b, int32_t d) { return std::abs(a - b) < d; }

bool buttonheld() { return mouseleft || mouseright; }

void stepheading(int32_t x, int32_t y) {
    // Turns by one unit at most, so a larger turn takes many calls. The cast wraps 255 + 1 to 0
    // and 0 - 1 to 255.
    int32_t t = turnbug(x, y);
    bug.heading = uint8_t(bug.heading + t);
}

// A point for a wander, away from the resting point.
void wanderpoint(int32_t& x, int32_t& y) {
    do {
        x = 70 + fastrandom(460);
        y = 70 + fastrandom(320);
    } while (within(x, bug.restx, 50) && within(y, bug.resty, 50));
}

}  // namespace

// Wild tries may step away from the target, which helps when all steps towards it are refused. The
// last waypoint before the target waits longer for this.
bool routewild(int waypoint, int tries) { return tries >= (waypoint == 18 ? 30 : 10); }

bool routerefused(int waypoint, int tries, int32_t turn, bool edge, int32_t aim) {
    // The limits on tries end routebug's inner loop: from try 50 on the turn no longer matters,
    // and from try 60 on nothing is refused.
    if (std::abs(turn) > 20 && !edge && tries < 50) return true;
    // The last waypoint before the target must also face it.
    return waypoint == 18 && std::abs(aim) > 20 && tries < 60;
}

void routebug(int32_t x, int32_t y) {
    // turnbug reads the bug's real centre and heading, so planning moves the bug itself along the
    // route in thought. All three values must be put back before leaving.
    const int32_t keepx = bug.centrex, keepy = bug.centrey;
    const uint8_t keephead = bug.heading;
    // The longest step is about a tenth of the way: 300 across and 100 down give 40.
    int32_t s = std::max(2, (std::abs(x - bug.centrex) + std::abs(y - bug.centrey)) / 10);
    clearwaypoints();
    // Slot 19 is always the target; slots 0 to 18 are the stops on the way.
    bug.waypoints[19] = {x, y, 0};
    int32_t px = bug.centrex, py = bug.centrey;
    for (int i = 0; i < 19; ++i) {
        int32_t nx = px, ny = py;
        uint8_t edge = 0;
        bool over = false;
        for (int tries = 0;; ++tries) {
            const bool wild = routewild(i, tries);
            auto move = [&](int32_t from, int32_t target, bool& overshot) {
                int32_t v = from, d = fastrandom(s);
                bool flip = wild && fastrandom(2);
                if (v < target) v += flip ? -d : d;
                // If the point has reached or passed the target, a second random step takes it
                // back, so the route closes in from both sides.
                if (v >= target) {
                    int32_t e = fastrandom(s);
                    v -= (wild && fastrandom(2)) ? -e : e;
                }
                if ((from < target) != (v < target)) overshot = true;
                return v;
            };
            over = false;
            nx = move(px, x, over);
            ny = move(py, y, over);
            edge = 0;
            if (nx < bugleft || nx > bugright || ny < bugtop || ny > bugbottom) {
                nx = std::clamp(nx, bugleft, bugright);
                ny = std::clamp(ny, bugtop, bugbottom);
                edge = 1;
            }
            bug.centrex = px, bug.centrey = py;
            // A point far round is turned to ahead: the simulated heading
            // turns until it is within 20 steps of it (such a point used to
            // be refused until the tries ran out).
            int32_t way = turnbug(nx, ny);
            // The heading turned here is kept for further tries at the same waypoint.
            if (std::abs(bug.turn) > 60)
                while (way != 0 && std::abs(bug.turn) > 20) {
                    bug.heading = uint8_t(bug.heading + way);
                    way = turnbug(nx, ny);
                }
            const int32_t turn = bug.turn;
            int32_t aim = 0;
            if (i == 18) {
                // From the last waypoint the target must lie ahead (it was
                // not tested).
                bug.centrex = nx, bug.centrey = ny;
                // Called only for its side effect: it leaves the size of the turn in bug.turn.
                turnbug(x, y);
                aim = bug.turn;
                bug.centrex = px, bug.centrey = py;
            }
            if (!routerefused(i, tries, turn, edge != 0, aim)) break;
        }
        // Passing the target shortens later steps by a quarter, 40 to 30 for example, so that the
        // route can settle on it.
        if (over && s > 2) s = std::max(2, s * 3 / 4);
        bug.waypoints[i] = {nx, ny, edge};
        bug.centrex = px, bug.centrey = py;
        stepheading(nx, ny);
        px = nx, py = ny;
        // An early arrival leaves the remaining slots empty, and walkbug passes over them.
        if (nx == x && ny == y) break;
    }
    bug.centrex = keepx, bug.centrey = keepy, bug.heading = keephead;
}

namespace {

void wigglebug(bugpoint& p) {
    // edge doubles as a countdown. From 100 the heading rises for 24 calls (99 to 76) and falls
    // for 24 (75 to 52); at 51 the count becomes 0, and the next call walks on. From 50 it first
    // falls and then rises, until the count reaches 2.
    if (p.edge == 1) p.edge = fastrandom(2) ? 50 : 100;
    --p.edge;
    if (p.edge == 51 || p.edge == 2) p.edge = 0;
    if (p.edge > 75) bug.heading = uint8_t(bug.heading + 1);
    else if (p.edge >= 25) bug.heading = uint8_t(bug.heading - 1);
    else bug.heading = uint8_t(bug.heading + 1);
}

void walkbug(int32_t x, int32_t y) {
    // Each walking call restarts the rest timer, so the wait before the next dash counts from the
    // end of the walk.
    resettimer(bug.resttimer);
    swingframe(swingwalk, 0, 21);
    // An x of 1000 marks a slot as empty or reached; it lies beyond the screen, so no real point
    // has it. While slot 19 is set, the given x and y are ignored and the old route goes on.
    if (bug.waypoints[19].x == 1000) routebug(x, y);
    bugpoint* next = nullptr;
    for (bugpoint& p : bug.waypoints) {
        if (p.x == 1000) continue;
        // All waypoints within 2 pixels are ticked off, not just the next one, and the first one
        // left is the goal. Once slot 19 is ticked off, the next call plans a new route.
        if (std::abs(p.x - bug.centrex) <= 2 && std::abs(p.y - bug.centrey) <= 2) {
            p.x = 1000;
            continue;
        }
        if (!next) next = &p;
    }
    if (!next) return;
    if (next->edge) {
        wigglebug(*next);
        return;
    }
    turnbug(next->x, next->y);
    // 20 units are about 28 degrees; beyond that the bug turns where it stands before it walks.
    if (std::abs(bug.turn) > 20) {
        swingframe(swingturn, 20, 30);
        stepheading(next->x, next->y);
        // Turning on the spot: no step, not even a dash's.
        bug.stepx = bug.stepy = 0;
        return;
    }
    stepheading(next->x, next->y);
    bug.stepx = within(next->x, bug.centrex, 2) ? 0 : next->x > bug.centrex ? 2 : -2;
    bug.stepy = within(next->y, bug.centrey, 2) ? 0 : next->y > bug.centrey ? 2 : -2;
}

// Every wandering step draws a point and walks to it; the point serves
// only when no route is under way (it used to be drawn only then).
void wander() {
    int32_t x, y;
    wanderpoint(x, y);
    walkbug(x, y);
}

void fleebug() {
    // The bug does not leave its place here: while the pointer is near the resting point it turns
    // towards it, one unit a call. The random widening blurs the edge of that area.
    int32_t a = fastrandom(50), b = fastrandom(50);
    if (within(mousex, bug.restx, 50 + b) && within(mousey, bug.resty, 50 + a)) {
        swingframe(swingstand, 20, 30);
        stepheading(mousex, mousey);
    }
}

void restbug() {
    resettimer(bug.resttimer);
    if (--bug.settle <= 0) {
        bug.behaviour = bugwatching;
        return;
    }
    // The limit falls with settle, from 49 at 99 to 5 at 10, so the twitching dies down before the
    // bug goes back to watching.
    if (!(fastrandom(75) > bug.settle / 2)) swingframe(swingtwitch, 20, 30);
}

void stepbug() {
    resettimer(bug.resttimer);
    const int h = bug.heading;
    // q is the position inside the quarter circle and f the vertical share of a way of 80 pixels.
    // Heading 0 gives 80 up; heading 96 gives q = 32 and f = 0.5, so 40 left and 40 down.
    int q = h > 191 ? h - 191 : h > 128 ? h - 128 : h > 64 ? h - 64 : h;
    float f = float(q) / 64.0f;
    if ((h > 128 && h <= 191) || h <= 64) f = 1.0f - f;
    if (bug.waypoints[19].x == 1000) {
        float a = 80.0f * f, b = 80.0f * (1.0f - f);
        if (h > 191 || h <= 64) a = -a;
        if ((h > 64 && h <= 128) || h <= 64) b = -b;
        float tx = float(bug.centrex) + b, ty = float(bug.centrey) + a;
        // With no room ahead the dash becomes a wander. Slot 19 is still empty, so the wander that
        // movebug calls next plans a route at once.
        if (tx < bugleft || tx > bugright || ty < bugtop || ty > bugbottom) {
            bug.behaviour = bugwandering;
            return;
        }
        // Only the target is set, without stops, so walkbug heads straight for it and ignores the
        // point that wander draws.
        bug.waypoints[19] = {int32_t(tx), int32_t(ty), 0};
    }
    const bugpoint& t = bug.waypoints[19];
    bug.stepx = t.x > bug.centrex + 1 ? 2 : t.x < bug.centrex - 1 ? -2 : 0;
    bug.stepy = t.y > bug.centrey + 1 ? 2 : t.y < bug.centrey - 1 ? -2 : 0;
    swingframe(swingwalk, 0, 21);
}

void changebehaviour() {
    bugstate& b = bug;
    if (b.behaviour == bugwatching && timerdone(b.resttimer)) {
        // The period is drawn anew each time, so the dashes come at irregular intervals.
        setperiod(b.resttimer, 1 + fastrandom(1200));
        clearwaypoints();
        b.behaviour = bugdashing;
        return;
    }
    if (b.behaviour == bugdashing && within(b.centrex, b.waypoints[19].x, 4) && within(b.centrey, b.waypoints[19].y, 4)) {
        // A separate state is needed for this one pass: as bugwandering with slot 19 empty, the
        // test below would send the bug home at once. movebug turns it into wandering and plans a
        // route straight away.
        b.behaviour = bugdashover;
        b.waypoints[19].x = 1000;
    }
    if (b.behaviour == bugreturning && within(b.centrex, b.restx, 4) && within(b.centrey, b.resty, 4)) {
        b.behaviour = bugsettling;
        b.settle = 100;
    }
    if (b.behaviour == bugwandering) {
        // An empty slot 19 means that the wander has arrived. The start value of 300 is more than
        // any turn between two byte headings.
        if (b.waypoints[19].x == 1000) {
            b.behaviour = bugreturning;
            int best = 0, least = 300;
            for (int i = 0; i < 5; ++i) {
                turnbug(fixedpoints[i][0], fixedpoints[i][1]);
                if (std::abs(b.turn) < least) least = std::abs(b.turn), best = i;
            }
            b.restx = fixedpoints[best][0], b.resty = fixedpoints[best][1];
        }
        // A button held near a wandering bug, away from the resting point, ends the wander;
        // emptying slot 19 makes walkbug plan a route home.
        if (buttonheld() && (!within(mousex, b.restx, 51) || !within(mousey, b.resty, 51)) &&
            within(mousex, b.centrex, 50) && within(mousey, b.centrey, 50)) {
            b.behaviour = bugreturning;
            b.waypoints[19].x = 1000;
        }
    }
    if (b.behaviour == bugwatching && (!within(b.centrex, b.restx, 5) || !within(b.centrey, b.resty, 5)))
        b.behaviour = bugreturning;
    // A button held near a bug at rest sets it off without waiting for the timer.
    if ((b.behaviour == bugwatching || b.behaviour == bugsettling) && buttonheld() && within(mousex, b.centrex, 50) &&
        within(mousey, b.centrey, 50)) {
        clearwaypoints();
        b.behaviour = bugdashing;
    }
}

}  // namespace

void initbug(const char* name) {
    // One bug at a time: a second start would lose the first one's timers.
    assert(!bug.started);
    if (bug.started) exitbug();
    bug.steptimer = newtimer(2);
    bug.resttimer = newtimer(1200);
    bug.frames.clear();
    // Sets bug.w and bug.h, on which the window size and all three buffers below depend.
    readframes(name);
    maketables();
    bug.W = bug.w + 20, bug.H = bug.h + 20;
    bug.window.assign(size_t(bug.W) * size_t(bug.H), 0);
    bug.clean.assign(size_t(bug.w) * size_t(bug.h), 0);
    bug.work = bug.clean;
    bug.winx = 200, bug.winy = 200;
    // The place must be on the screen before the first grab, since the grabbed piece becomes the
    // background.
    clampwindow();
    grabwindow();
    innertoclean();
    clearwaypoints();
    bug.behaviour = bugwatching;
    bug.restx = 245, bug.resty = 243;
    bug.stepx = bug.stepy = 0;
    bug.heading = 0;
    bug.frame = 20;
    bug.settle = 100;
    bug.redraw = 1;
    bug.cursorcare = 1;
    centrefromwindow();
    bug.started = 1;
}

void exitbug() {
    assert(bug.started);
    if (bug.steptimer >= 0) freetimer(bug.steptimer);
    if (bug.resttimer >= 0) freetimer(bug.resttimer);
    // -1 marks the timers as freed, so they cannot be freed twice.
    bug.steptimer = bug.resttimer = -1;
    bug.frames.clear();
    bug.window.clear();
    bug.clean.clear();
    bug.work.clear();
    bug.started = 0;
}

// Answers which way to turn by one unit, 1, -1 or 0, and leaves the signed size of the whole turn
// in bug.turn, which several callers read right after the call.
int32_t turnbug(int32_t x, int32_t y) {
    float dx = float(x - bug.centrex), dy = float(y - bug.centrey);
    // A difference of zero becomes 0.1, which avoids dividing by zero and still picks one of the
    // four quarters below.
    if (dx > -0.0001f && dx < 0.0001f) dx = 0.1f;
    if (dy > -0.001f && dy < 0.0001f) dy = 0.1f;
    float a = std::fabs(std::atan(dx / dy)) * 57.29578f;
    if (dy > 0 && dx > 0) a += 180.0f;
    else if (dy > 0 && dx < 0) a = 180.0f - a;
    else if (dy < 0 && dx > 0) a = 360.0f - a;
    // 0.70833 is 255 / 360 and turns degrees into heading units. A point straight below gives
    // about 180 degrees and 127; one straight to the left gives about 90 and 63.
    int t = uint8_t(int(a * 0.70833f));
    int c = bug.heading;
    auto low = [](int v) { return v < 128 ? v : 256 - v; };
    int forward, backward;
    // The second way round passes through 0: from heading 10 to 250, forward is 240 and backward 6
    // + 10 = 16, so the turn is -16.
    if (c < t) forward = t - c, backward = low(t) + low(c);
    else forward = low(t) + low(c), backward = c - t;
    // One unit off counts as facing the point; otherwise rounding could keep the bug turning to
    // and fro.
    if (forward < 2 || backward < 2) {
        bug.turn = 0;
        return 0;
    }
    if (forward <= backward) {
        bug.turn = forward;
        return 1;
    }
    bug.turn = -backward;
    return -1;
}

int32_t movebug() {
    if (!bug.started || !timerdone(bug.steptimer)) return 0;
    resettimer(bug.steptimer);
    bug.stepx = bug.stepy = 0;
    // changebehaviour and the walking functions measure from the centre, so it must match the
    // window before they run.
    centrefromwindow();
    changebehaviour();
    switch (bug.behaviour) {
    case bugwatching: fleebug(); break;
    case bugdashover:
        bug.behaviour = bugwandering;
        [[fallthrough]];
    case bugwandering: wander(); break;
    case bugsettling: restbug(); break;
    case bugreturning: walkbug(bug.restx, bug.resty); break;
    case bugdashing:
        // A dash walks as well: towards its target it turns and steps, and
        // its legs swing in both (it used to step straight, swinging once).
        stepbug();
        wander();
        break;
    default: break;
    }
    int32_t drawn = drawbug(bug.stepx, bug.stepy);
    bug.stepx = bug.stepy = 0;
    return drawn;
}

int32_t drawbug(int32_t stepx, int32_t stepy) {
    static int32_t lastframe = -1, lastheading = -1;
    if (!bug.started) return 0;
    // Nothing is painted while place, frame and heading are unchanged, unless redraw asks for it.
    if (stepx == 0 && stepy == 0 && bug.frame == lastframe && bug.heading == lastheading && !bug.redraw) return 0;
    bug.redraw = 0;
    bug.frame = std::clamp(bug.frame, 0, 30);
    lastframe = bug.frame, lastheading = bug.heading;
    // Takes the bug out of the window copy first. Otherwise the blit at the old place would leave
    // it on the screen, and grabwindow would take it in as background.
    toinner(bug.clean);
    bool lifted = false;
    // Lifts the cursor at most once per drawing, and only when it is near the old or the new
    // window; lifted then decides whether it has to be put back.
    auto care = [&](int32_t x, int32_t y) {
        if (bug.cursorcare && !lifted && mousex > x - 35 && mousex < x + bug.W + 10 && mousey > y - 35 &&
            mousey < y + bug.H + 10) {
            liftcursor();
            lifted = true;
        }
    };
    if (stepx || stepy) {
        care(bug.winx, bug.winy);
        blitrect(bug.window.data(), bug.W, bug.H, bug.winx, bug.winy);
        bug.winx += stepx, bug.winy += stepy;
        clampwindow();
        grabwindow();
    }
    innertoclean();
    // Starts from the clean background each time, so earlier poses do not pile up.
    bug.work = bug.clean;
    rotateframe();
    toinner(bug.work);
    care(bug.winx, bug.winy);
    blitrect(bug.window.data(), bug.W, bug.H, bug.winx, bug.winy);
    if (lifted) {
        saveunderlast();
        dropcursor();
    }
    centrefromwindow();
    return 1;
}

void hidebug() {
    if (!bug.started) return;
    // Only the picture goes: started stays set, so a later movebug can draw the bug again.
    toinner(bug.clean);
    blitrect(bug.window.data(), bug.W, bug.H, bug.winx, bug.winy);
}

void showbug() {
    if (!bug.started) return;
    // Whatever is on the screen now becomes the new background, so the bug must not be visible at
    // this moment; call hidebug before changing the screen.
    grabwindow();
    innertoclean();
    bug.redraw = 1;
    uint8_t keep = bug.cursorcare;
    // drawbug leaves the cursor alone during this call, so the caller has to take care of it.
    bug.cursorcare = 0;
    drawbug(0, 0);
    bug.cursorcare = keep;
}

bugrect bugwindow() { return {bug.winx, bug.winy, bug.W, bug.H}; }

void resetbugfortest() {
    // The timers must be freed before the state that holds their numbers is overwritten.
    if (bug.started) exitbug();
    bug = bugstate{};
}
