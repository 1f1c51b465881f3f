// The city tiles (tiles 14-18 of spr\tile.spr) and the stages of their
// building: the city-growth animations raise the same buildings out of the
// ground that the finished tile shows, so the last stage is the tile itself.
#pragma once

#include <vector>

#include "art/image.h"

namespace art {

constexpr int citysizes = 5;

// One building of a city: walls from (x, y) to (x + w, y + h) with a roof
// above y; the base is the row y + h.
struct citybuilding {
    float x, y, w, h;
    colour roof;
    bool tower;
};

struct cityplan {
    float paving;  // radius of the paved ground
    bool ringwall;
    std::vector<citybuilding> buildings;  // in drawing order, back to front
};

cityplan cityplanof(int size);

// How far a city is built, 0 to 1 each: the paving spread, the ring wall
// run round, and every building risen out of the ground (missing entries
// count as 1). The default is the finished city.
struct citystage {
    float paving = 1, wall = 1;
    std::vector<float> risen;
};

// The city of a size (0-4) at a stage, on one cell, outlined.
canvas citycanvas(int size, const citystage& stage = {});

}  // namespace art
