// Holes and stone: the turn's earth spells (holes between levels, stone
// taken away next to large cities).
#pragma once

#include "magic/spelleffects.h"

struct aiplayer;
struct gamestate;

// The spell effects of the game, or a quiet set of our own where none is
// installed (games without a screen).
struct aieffects {
    spelleffects own;
    spelleffects* fx;
    explicit aieffects(gamestate& gs);
};

constexpr int holespellcost = 600;   // a hole up or down
constexpr int stonespellcost = 200;  // a rock cell opened

// Holes up and down from zones the player's army holds toward weakly held
// enemy ground on the next level.
void aiholespells(aiplayer& ai, gamestate& gs);
// The holes, then now and then the rock around cities above 200 people.
void aiearthspells(aiplayer& ai, gamestate& gs);
