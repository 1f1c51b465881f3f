// What one human player saw happen during the others' turns, kept for the
// replay at the start of his next turn (replay.h). Each watcher has one list
// of each kind in the game state; the list nodes own the records, and a
// battle event owns its copies of the two sides.
#pragma once

#include <cstdint>
#include <memory>

#include "world/mapcell.h"
#include "world/unitgroup.h"

// One step of another player's group.
struct moveevent {
    int32_t groupid = 0;
    char step = '4';          // '1'-'9': the direction the figure moves
    uint8_t unit[4] = {};     // first member's body and three slot items
    char battle = 'n';        // 'c': the step ends on a seen cell with another group
    uint8_t owner = 0;
    char visibility = 'v';
    uint8_t startcol = 0, startrow = 0, startlevel = 0;
    uint8_t endcol = 0, endrow = 0, endlevel = 0;
};

// One battle. The defender's own event holds copies of both sides so that
// the battle can be fought again before his eyes with the same seed.
struct battleevent {
    std::unique_ptr<unitgroup> attacker;       // defender's event only
    std::unique_ptr<mapcell> defendercell;     // lists defendergroup alone
    std::unique_ptr<unitgroup> defendergroup;  // every defending unit of the cell
    uint8_t attackerrace = 8, defenderrace = 8;
    uint8_t col = 0, row = 0, level = 0;
    char kind = 'n';            // 's': the defender's event, shown again
    float defencefactor = 1.0f;
    int32_t seed = 0;           // filled in after the battle
    uint8_t retreat = 0;        // likewise
    battleevent() = default;
    battleevent(const battleevent&) = delete;
    battleevent& operator=(const battleevent&) = delete;
    // The cell copy refers to the group copy: let the cell go first.
    ~battleevent() { defendercell.reset(); }
};

constexpr int32_t sightingmarker = 10000000;  // group id of a defender left behind

// Where the watcher last saw another player's group.
struct sighting {
    int32_t groupid = 0;
    uint8_t unit[4] = {};
    uint8_t owner = 0;
    char visibility = 'v';
    uint8_t level = 0, row = 0, col = 0;
    char kind = 'c';  // 's', 'h': drawn as a ghost; 'c', 'g', 'n': not drawn
};

// A change of a cell's look (a spell, a city's size) that the watcher saw.
struct mapevent {
    uint8_t kind = 4;    // 1 transfer source, 2 transfer destination, 4 cell change, 5 the eye
    uint8_t effect = 0;  // the spell; 7 food and metal, 11 city size, 14 the eye
    uint8_t level = 0, row = 0, col = 0;
    uint8_t data[5] = {};  // the spell's own; a city size: the cell's owner
    int16_t displaybefore = 0;
    int16_t terrainbefore = 0;
    int32_t stamp = 0;   // the watcher's event count when recorded
};

constexpr uint8_t citysizeeffect = 11;

// A deep copy of a group (members with their items and hit points).
std::unique_ptr<unitgroup> copygroup(const unitgroup& g);
