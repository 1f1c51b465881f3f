#include "ai/holes.h"

// Still to come: no earth spells.
void aiearthspells(aiplayer&, gamestate&) {}
