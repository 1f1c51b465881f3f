// The effects of the battle show's shots, drawn on the strip: muzzle
// blasts, impacts, debris, bolts, beams, magic blobs, the rocket and its
// fire. Coordinates are strip coordinates (the scene's strip offset is
// added). Each effect loads its own ramp into palette entries 1-16 and
// leaves it; all but the rocket draw on the screen and put back what they
// covered; the rocket composes into the scene's working copy. Frames are
// retrace waits. Randomness comes from showrandom (the rocket's exhaust from
// fastrandom), never from the game's generator.
#pragma once

#include <cstdint>

#include "combat/battlescene.h"

void firefx(battlescene& s, int32_t r, int32_t n, int32_t x, int32_t y);
void burstfx(battlescene& s, int32_t x, int32_t y, int32_t floory, int32_t count, int32_t vx, int32_t vy,
             int32_t sx, int32_t sy);
void lightningfx(battlescene& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t len, int32_t strikes);
// mode 0 level, 1 rising; direction 1 right, -1 left.
void volleyfx(battlescene& s, int32_t x, int32_t y, int32_t mode, int32_t direction, int32_t w, int32_t len);
void explodefx(battlescene& s, int32_t x, int32_t y, int32_t size, int32_t hold);
void blobfx(battlescene& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t radius);
void blobfx2(battlescene& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t radius);
void beamfx(battlescene& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void rocketfx(battlescene& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// The catapult's stone: projectile of the shooter's actor to (tx, ty) in
// time 2.0, frames until it lands.
void stonefx(battlescene& s, int32_t shooter, int32_t tx, int32_t ty);

// The ramp values of a volley: L + 1 colour steps over the cone's width and
// length (L = w + len).
void volleyramp(int32_t w, int32_t len, int32_t* out);
// trunc(v + 0.5).
int32_t roundhalf(float v);

// The layer the shot table draws through: the real effects, the retrace
// and the sounds. Tests put a recorder in its place.
struct showfxlayer {
    void (*volley)(battlescene&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
    void (*burst)(battlescene&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
    void (*rocket)(battlescene&, int32_t, int32_t, int32_t, int32_t);
    void (*fire)(battlescene&, int32_t, int32_t, int32_t, int32_t);
    void (*explode)(battlescene&, int32_t, int32_t, int32_t, int32_t);
    void (*blob)(battlescene&, int32_t, int32_t, int32_t, int32_t, int32_t);
    void (*blob2)(battlescene&, int32_t, int32_t, int32_t, int32_t, int32_t);
    void (*lightning)(battlescene&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
    void (*beam)(battlescene&, int32_t, int32_t, int32_t, int32_t);
    void (*stone)(battlescene&, int32_t, int32_t, int32_t);
    void (*retraces)(int32_t n);
    void (*soundat)(int32_t id, int32_t pan);
    void (*soundslide)(int32_t id, int32_t from, int32_t to);
};
extern showfxlayer showfx;
extern const showfxlayer realshowfx;  // what showfx holds at start
