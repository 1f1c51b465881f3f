/*
 * Animates figures and projectiles on a strip of the screen, composing each frame in a working
 * buffer and then copying it out whole. batshow sizes the buffers, aimactor and launchprojectile
 * turn a destination into motion per frame, and stepscene spends that motion until settlescene
 * finds nothing left to move. Drawing goes through the global draw target, which composebegin
 * points at the working buffer, so restoredrawtarget must follow it. makescene takes the timer
 * that stepscene waits on and so comes before any frame.
 */
#include "combat/battlescene.h"

#include <algorithm>
#include <cstring>

#include "platform/screen.h"
#include "platform/sprite.h"
#include "platform/timer.h"
#include "platform/unitfigure.h"

uint32_t showseed = 4660;

// Scales the low 16 bits of the seed to the range, in 64 bits so that a large n cannot overflow.
// From the starting seed the low bits become 29427, and n = 6 gives 6 * 29427 / 65536, cut to 2.
int32_t showrandom(int32_t n)
{
    showseed = showseed * 171u + 18999u;
    return int32_t((int64_t(n) * int64_t(showseed & 0xFFFF)) >> 16);
}

void makescene(battlescene& s)
{
    s.backdropcopy.clear();
    s.actors.clear();
    s.projectiles.clear();
    // A scene that already holds a timer keeps it, so a repeated call takes no second slot.
    if (s.frametimer < 0)
        s.frametimer = newtimer(2);
}

void batshow(battlescene& s, int16_t count, const uint8_t* backdrop, int16_t x, int16_t y, int16_t width,
             int16_t height)
{
    s.actorcount = count;
    s.actors.assign(size_t(std::max<int16_t>(count, 0)), actor{});
    s.projectiles.assign(s.actors.size(), projectile{});
    s.stripx = x, s.stripy = y, s.stripwidth = width, s.stripheight = height;
    // Must be sized before setscenebackdrop, which copies as many bytes as this buffer holds. An
    // empty strip leaves it empty, and stepscene, drawscene and showscene then do nothing.
    s.backdropcopy.assign(size_t(std::max(0, width * height)), 0);
    setscenebackdrop(s, backdrop);
    resetscene(s);
}

void setscenebackdrop(battlescene& s, const uint8_t* backdrop)
{
    // The pointer is kept as well as the bytes: composebegin reads it again for every frame, so
    // the buffer must outlive its use here and be at least as large as the working copy.
    s.backdrop = backdrop;
    if (backdrop)
        std::memcpy(s.backdropcopy.data(), backdrop, s.backdropcopy.size());
}

void resetscene(battlescene& s)
{
    for (actor& a : s.actors) {
        a.body = 1, a.weapon = 58, a.armour = 0, a.extra = 0;
        a.pose = 0;
        a.active = 0;
    }
    for (projectile& p : s.projectiles)
        p.flying = 0;
}

void freescene(battlescene& s)
{
    s.backdropcopy.clear();
    s.actors.clear();
    s.projectiles.clear();
    s.actorcount = 0;
    // The frame timer goes back: the timer table has 32 slots and every
    // battle object made would keep one for good.
    if (s.frametimer >= 0)
        freetimer(s.frametimer);
    s.frametimer = -1;
}

namespace {

// Frames of walking on one axis: the distance over the speed, both cut
// toward zero; the sign goes into the step.
void aimaxis(float from, int16_t to, float speed, float& step, int32_t& steps)
{
    // A speed of 0 or less would never arrive (and divides by zero): no steps.
    if (!(speed > 0.0f)) {
        step = 0.0f, steps = 0;
        return;
    }
    // Whole steps are counted, so a walk can end short of its goal: from 100 to 130 at speed 4 is
    // 7.5, cut to 7 steps, ending on 128. A distance below one step gives no movement.
    steps = int32_t(float(int32_t(float(to) - from)) / speed);
    if (steps < 0) {
        step = -speed;
        steps = -steps;
    } else {
        step = speed;
    }
}

void drawactor(const battlescene& s, int index, bool shadowpass)
{
    const actor& a = s.actors[size_t(index)];
    uint32_t flags = uint32_t(index < 10 ? s.leftflags | int32_t(0x00010000) : s.rightflags);
    if (shadowpass)
        flags = (flags & ~figureshadow) | 0x01000000u;
    const int32_t x = int32_t(a.x), y = int32_t(a.y + float(figureoffset));
    // Engineers and weapons drawn alone are a single figure, so body, armour and extra are left
    // out. The integer division groups weapon numbers by twenty: 22 to 41 give figure 300, 42 to
    // 61 give 301.
    if (isengineer(a.weapon))
        drawfigure(figurenone, 300 + (a.weapon - 22) / 20, figurenone, figurenone, x, y, flags);
    else if (isdrawnalone(a.weapon))
        drawfigure(figurenone, a.weapon, figurenone, figurenone, x, y, (flags & ~figurebadge) | 0x10000000u);
    else
        drawfigure(a.body, a.weapon ? a.weapon : figurenone, a.armour ? a.armour : figurenone,
                   a.extra ? a.extra : figurenone, x, y, flags);
}

// The axes run out separately, so a figure may finish one and go on straight along the other. The
// counts must not be negative, or they would not reach 0; aimaxis moves the sign into the step.
bool moveactor(actor& a)
{
    bool moved = false;
    if (a.stepsx != 0) {
        a.x += a.stepx;
        --a.stepsx;
        moved = true;
    }
    if (a.stepsy != 0) {
        a.y += a.stepy;
        --a.stepsy;
        moved = true;
    }
    return moved;
}

// Draws every actor, shadows first; moves them on the second pass unless
// held (while a projectile flies nobody walks).
bool composeactors(battlescene& s, bool move)
{
    bool moved = false;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < int(s.actors.size()); ++i) {
            actor& a = s.actors[size_t(i)];
            if (!a.active)
                continue;
            drawactor(s, i, pass == 0);
            // Moved after drawing, so the frame shows the place before the step. moveactor stands
            // left of the || because it must run even when another actor has already moved.
            if (pass == 1 && move)
                moved = moveactor(a) || moved;
        }
    return moved;
}

bool flyprojectiles(battlescene& s)
{
    bool drawn = false;
    for (projectile& p : s.projectiles) {
        if (!p.flying)
            continue;
        // The place is worked out from the clock, not added up, and the clock advances afterwards,
        // so the first frame shows the starting point. A flight time of 1.0 draws 8 frames, the
        // last at about 0.98.
        const float t = p.flightclock;
        const int32_t x = int32_t(p.velx * t) + p.startx;
        const int32_t y = int32_t(showgravity * t * t + p.vely * t) + p.starty;
        p.flightclock = t + flightstep;
        if (p.flightclock > p.flighttime)
            p.flying = 0;
        if (p.image)
            blitsprite(p.image, p.imagewidth, p.imageheight, s.backdropcopy.data(), x, y, s.stripwidth,
                       s.stripheight);
        // Counts as movement even without an image, so settlescene waits out the whole flight.
        drawn = true;
    }
    return drawn;
}

void composebegin(battlescene& s)
{
    savedrawtarget();
    drawbuf = s.backdropcopy.data();
    drawwidth = s.stripwidth;
    drawheight = s.stripheight;
    // Wipes the figures of the last frame; without a backdrop they would stay in the buffer.
    if (s.backdrop)
        std::memcpy(s.backdropcopy.data(), s.backdrop, s.backdropcopy.size());
}

}  // namespace

void aimactor(battlescene& s, int index, int16_t x, int16_t y, float speed, int16_t pose)
{
    if (index < 0 || index >= int(s.actors.size()))
        return;
    actor& a = s.actors[size_t(index)];
    a.pose = pose;
    aimaxis(a.x, x, speed, a.stepx, a.stepsx);
    aimaxis(a.y, y, speed, a.stepy, a.stepsy);
}

void launchprojectile(battlescene& s, int index, int16_t tx, int16_t ty, float flighttime)
{
    if (index < 0 || index >= int(s.projectiles.size()) || !(flighttime > 0.0f))
        return;
    const actor& a = s.actors[size_t(index)];
    projectile& p = s.projectiles[size_t(index)];
    p.flying = 1;
    p.startx = int16_t(int32_t(a.x));
    p.starty = int16_t(int32_t(a.y));
    p.flightclock = 0.0f;
    p.flighttime = flighttime;
    p.velx = float(tx - p.startx) / flighttime;
    // Solves showgravity * t * t + vely * t for the landing time. From (100, 50) to (170, 50) in
    // time 2, velx is 35 and vely -40: at time 1 the projectile is at y 30, at time 2 back at 50.
    p.vely = (float(ty - p.starty) - showgravity * flighttime * flighttime) / flighttime;
}

bool stepscene(battlescene& s)
{
    if (s.backdropcopy.empty())
        return false;
    composebegin(s);
    bool flying = false;
    // Read before flyprojectiles clears any flag, so the walkers also hold still during the last
    // frame of a flight.
    for (const projectile& p : s.projectiles)
        flying = flying || p.flying;
    bool moved = composeactors(s, !flying);
    moved = flyprojectiles(s) || moved;
    syncretrace();
    waittimer(s.frametimer);
    showscene(s);
    restoredrawtarget();
    return moved;
}

void settlescene(battlescene& s)
{
    // Each frame takes virtual time, and every walk and flight has an end:
    // a bound only guards against a scene nobody has set up.
    for (int frames = 0; frames < 100000 && stepscene(s); ++frames) {
    }
}

void drawscene(battlescene& s)
{
    if (s.backdropcopy.empty())
        return;
    composebegin(s);
    composeactors(s, false);
    restoredrawtarget();
}

void showscene(const battlescene& s)
{
    if (!s.backdropcopy.empty())
        blitrect(s.backdropcopy.data(), s.stripwidth, s.stripheight, s.stripx, s.stripy);
}
