#include "ai/spellplan.h"

// Still to come: no spells.
void aicastspells(aiplayer&, gamestate&) {}
