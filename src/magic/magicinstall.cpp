/*
 * Points the turn rules' three map event hooks at the spell effects' functions.
 */
#include "magic/magicinstall.h"

#include "magic/spelleffects.h"
#include "rules/rulesseams.h"

void installmagicseams() {
    rulesseams.undomapevent = undomapevent;
    rulesseams.playmapevent = playmapevent;
    rulesseams.finishmapevents = finishmapevents;
}
