// The validating pickers: each runs the target picker and tests the picked
// cell; a refused cell gives sound 2 and one line in the warning box, and
// the pick starts again. Only a valid cell or a cancel (level 10) ends it.
// Each answers the picker's result cell.
#pragma once

#include <cstdint>

#include "magic/targetpicker.h"

struct gamestate;
struct city;

enum class pickkind : uint8_t {
    anycell,
    mappedcell,
    opencell,       // arg: level, 100 any level
    holesite,       // arg: 1 up, 0 down
    stone,
    food,           // arg: 1 friendly forces on it, 0 poor or medium food
    metal,          // arg: 1 mined with a friendly unit, 0 poor or medium unmined
    resource,
    friendlygroup,  // arg: most members, arg2: 1 moves needed
    enemygroup,
    city,
    friendlycity,   // arg: 1 owned for one turn
    digtarget,      // arg: level
};

struct pickrule {
    pickkind kind = pickkind::anycell;
    int arg = 0;
    int arg2 = 0;
};

// The test of a picked cell for the current player: nullptr when it
// passes, "" when it is ignored without a word, else the refusal.
const char* pickrefusal(gamestate& gs, const pickrule& rule, int level, int row, int col);

// Runs picks until one passes the rule or the pick is cancelled.
const pickcell& pickwith(targetpicker& p, const pickrule& rule);

const pickcell& pickanycell(targetpicker& p);
const pickcell& pickmappedcell(targetpicker& p);
const pickcell& pickopencell(targetpicker& p, int level);
const pickcell& pickholesite(targetpicker& p, int up);
const pickcell& pickstone(targetpicker& p);
const pickcell& pickfood(targetpicker& p, int friendly);
const pickcell& pickmetal(targetpicker& p, int mined);
const pickcell& pickresource(targetpicker& p);
const pickcell& pickfriendlygroup(targetpicker& p, int most, int mobile);
const pickcell& pickenemygroup(targetpicker& p);
const pickcell& pickcity(targetpicker& p);
const pickcell& pickfriendlycity(targetpicker& p, int oneturn);
// A dig destination on the level; a pick ended by a dig key comes back
// like a cancel (level 10) with the key kept in the picker ('c' for a
// cancel).
const pickcell& pickdigtarget(targetpicker& p, int level);

// The current player's city on a cell, or none.
city* cityatcell(gamestate& gs, int player, int level, int row, int col);
