// The turn rules: everything that happens to the world between two
// players' inputs.
//
// What the rules own:
//   - the start of each player's turn (startofturn.h): labour, shipments
//     (shipments.h), growth, magic, food and mines (harvest.h), production
//     with its finished units, research notices, recovery of units and
//     their standing orders; a computer player's whole turn runs inside it;
//   - the small rules of the economy (workforce.h: labour, disbanding,
//     magic levels), the size picture of cities (citysize.h) and the checks
//     that close a turn (endturnchecks.h);
//   - hot seat: what other humans saw is recorded during a turn
//     (recording.h, replayrecords.h) and replayed at the start of theirs
//     (replay.h), with the fog refresh of every turn;
//   - the orders of groups (orders.h: order strings and runorders, with
//     steps.h for the direction letters), the path grid and path finder
//     (pathgrid.h), sight and stealth (sight.h, knowledge.h), attacks and
//     captures (attack.h), digging (dig.h), founding (founding.h), how full
//     a cell is (cellunits.h), worked mines' claims (mineclaim.h), the map
//     keys (mapkeys.h) and the mine command's rule (minecommand.h); the
//     world's path, sight and destroyed-city hooks are answered from
//     worldhooks.h.
//
// What they call below: the world model (game state, map, groups, cities,
// players, random numbers), combat's fightbattle, and a few routines of
// the platform directly (sounds, the warning box, the cursor, retrace
// waits, the replay banner).
//
// What they call above goes through one hook table, rulesseams
// (rulesseams.h): the screen, the computer players' decisions and steps,
// magic's map events. An empty hook gives the behaviour noted there, so
// every rule runs headless and alone in its tests.
#pragma once

#include "rules/attack.h"
#include "rules/cellunits.h"
#include "rules/citysize.h"
#include "rules/dig.h"
#include "rules/endturnchecks.h"
#include "rules/founding.h"
#include "rules/harvest.h"
#include "rules/knowledge.h"
#include "rules/mapkeys.h"
#include "rules/mineclaim.h"
#include "rules/minecommand.h"
#include "rules/orders.h"
#include "rules/pathgrid.h"
#include "rules/recording.h"
#include "rules/replay.h"
#include "rules/replayrecords.h"
#include "rules/rulesseams.h"
#include "rules/shipments.h"
#include "rules/sight.h"
#include "rules/startofturn.h"
#include "rules/steps.h"
#include "rules/workforce.h"
#include "rules/worldhooks.h"
