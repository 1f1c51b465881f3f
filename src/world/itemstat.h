// The item statistics table: 95 records of 88 bytes read from stats.bin.
// Bodies 0-7 are the races, 8-80 weapons, crews, engineers, mounts and
// armour, 81-94 the summoned creatures (81 + spell number).
//
// Every field is a little-endian i16 after the 40-byte name, so the record
// in memory has the file's layout. Value/flag pairs: a flag of 0 means the
// item's value replaces the unit's running value, anything else adds it.
#pragma once

#include <cstdint>
#include <memory>

constexpr int itemcount = 95;
constexpr int itemrecordsize = 88;

struct itemstat {
    char itemname[40];      // name, ended by a NUL where the file had its last TAB
    int16_t itemclass;      // 1 body, 2 weapon, 3 armour, 4 mount, 6-11 crew (9 artillery), 10 creature, 12 wizard
    int16_t attack;         // offset 42
    int16_t attackadd;
    int16_t defence;        // 46
    int16_t defenceadd;
    int16_t hp;             // 50: hit points
    int16_t hpadd;
    int16_t moves;          // 54: strategic moves; the game uses the low byte
    int16_t movesadd;
    int16_t combatmove;     // 58: battle value 1, the battle row's ordering key
    int16_t combatmoveadd;
    int16_t range;          // 62: battle value 2
    int16_t rangeadd;
    int16_t rangedattack;   // 66: battle value 3
    int16_t rangedattackadd;  // for artillery also the hit chance in per cent
    int16_t productioncost;   // 70
    int16_t bronzecost;       // 72
    int16_t ironcost;         // 74
    int16_t mithrilcost;      // 76
    int16_t summoncost;       // 78: magic points of a creature
    int16_t researchlevel;    // 80: weapons level needed (items 8-80); monsters level (creatures)
    int16_t secondlevel;      // 82: engines level needed (crews, mounts)
    int16_t aivalue1;         // 84: computer value subtracted by its garrison review
    int16_t aivalue2;         // 86: computer value: metal tier 1-3
};
static_assert(sizeof(itemstat) == itemrecordsize, "itemstat must keep the file layout");

using itemtableholder = std::unique_ptr<itemstat[]>;

// Reads stats.bin (through the DOS paths) into the holder. A missing or
// short file ends the game through fatalopen("stats.bin").
void loadstats(itemtableholder& holder);
void freestats(itemtableholder& holder);
// Ends each name at its last TAB in bytes 1-39; byte 39 is always a NUL.
void endstatnames(itemstat* table, int count);
// Parses a 8,360-byte image; false when the size is wrong.
bool parsestats(const uint8_t* data, size_t size, itemstat* table);
