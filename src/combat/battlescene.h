// The battle show's scene: the figures (actors) of both sides standing on
// the strip under the unit cards, walking, lunging, and the projectiles that
// fly over them on a ballistic arc. One frame (stepscene) composes the strip
// into a working copy of its clean backdrop, moves what moves and shows it,
// paced by the retrace and a 2-tick timer (at most 30 frames a second).
//
// Actors 0-9 are the attacker's rows (facing right, mirrored figures), 10-19
// the defender's. The show has its own random generator, showrandom, which
// never touches the game's: what the show draws cannot change a battle.
#pragma once

#include <cstdint>
#include <vector>

constexpr int sceneactors = 20;
constexpr float showgravity = 20.0f;  // pixels per time unit squared, downwards
constexpr float flightstep = 0.14f;   // time per frame
constexpr int figureoffset = 20;      // figures stand this far below an actor's y

struct actor {
    uint8_t active = 0;
    float x = 0.0f, y = 0.0f;          // strip coordinates
    float stepx = 0.0f, stepy = 0.0f;  // pixels a frame on each axis
    int32_t stepsx = 0, stepsy = 0;    // frames of movement left on each axis
    int16_t body = 1, weapon = 58, armour = 0, extra = 0;  // the unit's look; 0 absent
    int16_t pose = 0;                  // 1 left side, 2 right side
};

struct projectile {
    const uint8_t* image = nullptr;  // run-length rows of the frame that flies
    int16_t imagewidth = 0, imageheight = 0;
    int16_t flying = 0;
    int16_t startx = 0, starty = 0;
    float flightclock = 0.0f;
    float flighttime = 0.0f;
    float velx = 0.0f, vely = 0.0f;
};

struct battlescene {
    int32_t leftflags = 0;   // figure flags of actors 0-9 (the race in the low byte)
    int32_t rightflags = 0;  // of actors 10-19
    int16_t stripx = 0, stripy = 0, stripwidth = 0, stripheight = 0;
    const uint8_t* backdrop = nullptr;  // the clean strip, not owned
    std::vector<uint8_t> backdropcopy;  // every frame is composed here
    int32_t frametimer = -1;            // 2 ticks; -1 none taken
    std::vector<actor> actors;
    std::vector<projectile> projectiles;  // projectile i belongs to actor i
    int16_t actorcount = 0;
};

extern uint32_t showseed;  // 4660 at load, never reseeded
// 0 to n - 1 (0 for n = 0, the seed still advancing).
int32_t showrandom(int32_t n);

// Takes the frame timer.
void makescene(battlescene& s);
// count actors and projectiles on the strip (x, y, width, height) over the
// backdrop, which is copied; then resetscene.
void batshow(battlescene& s, int16_t count, const uint8_t* backdrop, int16_t x, int16_t y, int16_t width,
             int16_t height);
// Takes a new backdrop: copied into the working copy (the battle's own
// backdrop buffer is copied from the picture buffer each shown battle).
void setscenebackdrop(battlescene& s, const uint8_t* backdrop);
// Every actor back to the default figure, inactive; no projectile flies.
void resetscene(battlescene& s);
// Frees the buffers and gives the frame timer back.
void freescene(battlescene& s);

// Sets an actor walking towards (x, y) at speed pixels a frame on each axis.
void aimactor(battlescene& s, int index, int16_t x, int16_t y, float speed, int16_t pose);
// Launches projectile index from its actor so that it lands on (tx, ty) at
// time flighttime. The caller has set its image.
void launchprojectile(battlescene& s, int index, int16_t tx, int16_t ty, float flighttime);

// One frame: compose, move, wait, show. True when anything moved or flew.
bool stepscene(battlescene& s);
// Frames until nothing moves.
void settlescene(battlescene& s);
// Composes the actors into the working copy as a frame does, without
// moving, waiting or showing.
void drawscene(battlescene& s);
// The working copy onto the screen at the strip's place.
void showscene(const battlescene& s);
