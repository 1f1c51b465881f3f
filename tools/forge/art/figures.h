// Unit figures: bodies of the eight races with their armour variants, the
// summoned creatures and the mounts (spr\figure.spr), the weapons and their
// places on each race's body (spr\weapons.spr, spr\weapons.of0-7), the
// wizards (spr\wiz.spr), the digging machines (spr\engine.spr) and the
// small race badges (spr\small.spr).
//
// Figures face the viewer, standing in a 36 x 36 cell with their feet near
// its bottom; a weapon is held across the body, centred on the body's
// middle line, so that a mirrored figure still holds it.
#pragma once

#include <vector>

#include "art/image.h"
#include "art/races.h"

namespace art {

constexpr int figureframes = 138;  // 8 races x 15, 14 creatures, 4 mounts
constexpr int weaponframes = 55;   // items 8-62
constexpr int wizardframes = 48;   // race x 6 + magic tier
constexpr int engineframes = 30;   // 3 x direction + machine
constexpr int smallframes = 9;     // frame race + 1

struct weaponset {
    std::vector<frame> frames;
    // Per race, per weapon: the frame's top-left from the figure origin.
    std::vector<std::vector<offset2>> offsets;
};

std::vector<frame> figuresprites();
weaponset weaponsprites();
std::vector<frame> wizardsprites();
std::vector<frame> enginesprites();
std::vector<frame> smallsprites();

// The race's mirror line: where a weapon's middle sits on its body.
int raceaxis(int race);

}  // namespace art
