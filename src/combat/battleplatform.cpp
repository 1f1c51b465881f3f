// Kept apart from the battle rules so that the rules link without the machine.
#include "combat/battle.h"
#include "combat/battlehooks.h"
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

void initfight(gamestate& gs)
{
    // The battle card (dlgs\combatc.fdg) comes with the battle screen; until
    // then the cards are laid out for a card of 100 x 55.
    if (gs.fight)
        setcardsize(*gs.fight, 100, 55);
}

void setfightplayers(gamestate& gs, int nplayers)
{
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
}
