// Holes and stone: the turn's earth spells (holes between levels, stone
// taken away next to large cities).
#pragma once

struct aiplayer;
struct gamestate;

void aiearthspells(aiplayer& ai, gamestate& gs);
