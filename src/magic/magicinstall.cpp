#include "magic/magicinstall.h"

#include "magic/spelleffects.h"
#include "rules/rulesseams.h"

void installmagicseams() {
    rulesseams.rollbackmapevents = rollbackmapevents;
    rulesseams.replaymapevents = replaymapevents;
    rulesseams.finishmapevents = finishmapevents;
}
