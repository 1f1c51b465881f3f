// Kept apart from the battle rules so that the rules link without the machine.
#include "combat/battle.h"
#include "combat/battlehooks.h"
#include "combat/battlescreen.h"
#include "combat/battleshow.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "world/gamestate.h"
#include "world/seams.h"

namespace {

void makefight(gamestate& gs)
{
    gs.fight = makeowned<battle>();
    makebattle(*gs.fight);
}

// Needs makefight to have run: without a battle in gs.fight the layout and the mouse passed here
// go nowhere.
void initfight(gamestate& gs)
{
    if (gs.fight)
        initbattle(*gs.fight, "dlgs\\combatc.fdg", gs.mouse);
}

void setfightplayers(gamestate& gs, int nplayers)
{
    // Cut to eight bits on the way in, so 300 would be stored as 44. With no battle yet the count
    // is dropped, not kept for one made later.
    if (gs.fight)
        gs.fight->extraside = static_cast<uint8_t>(nplayers);
}

}  // namespace

void installbattleplatform()
{
    battleseams.clockseconds = machine::clockseconds;
    battleseams.keywaiting = keywaiting;
    battleseams.getkey = getkey;
}

void installcombatseams()
{
    worldseams.makefight = makefight;
    worldseams.initfight = initfight;
    worldseams.setfightplayers = setfightplayers;
    installbattleplatform();
    installbattleshow();
}
