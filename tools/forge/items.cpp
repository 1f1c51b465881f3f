// stats.bin: the item table, 95 records of 88 bytes.
//
// Design note. Eight races start from bodies of similar worth with their own
// bent: trolls and dwarves are tough and slow, gakkar and tarchon fast and
// hard-hitting, berg and dwarves defend, nama and advar are frail (their
// strength lies in magic research). Weapons climb with the weapons level
// from the wooden spear (level 0) to the rocket launcher (level 5); each
// metal has its own list, iron and mithril versions keep their names and
// gain one or two points on the bronze ones at a higher production and metal
// price, so a rich mine is worth fighting for but never decides a war alone.
// Attack and defence stay within a few points of each other, so battles end
// in tens of rounds. Shooters trade melee for reach; crews (catapult, cannon,
// buggy, tank, artillery) are whole units in themselves and replace the
// body's values. Armour adds defence and, when heavy, costs a move; mounts
// add moves and a little hit points. The fourteen creatures are priced by
// the spell book, their tier is the monsters level that offers them.
//
// Flags follow from the kind of item: a body's flags are 0 (it is the base),
// a crew replaces (0; an artillery piece keeps its hit chance in the
// ranged-attack flag), every other item adds (1).
#include <cstring>

#include "forge.h"

namespace {

struct itemrow {
    int n;
    const char* name;
    int cls;
    int attack, defence, hp, moves, combatmove, range, rangedattack;
    int production, bronze, iron, mithril, summon;
    int level;        // weapons level (monsters level for creatures)
    int engines;      // engines level
    int aivalue;      // what the computer's garrison review subtracts
    int tier;         // metal tier 1-3 (0 bodies and creatures)
    int hitchance;    // artillery only
};

// clang-format off
const itemrow items[] = {
//   n  name                 cls atk def  hp  mv  cm rng  ra  prod  br  ir  mi summ lvl eng ai tier hit
    { 0, "Troll",              1,  4,  3, 14,  4,  2,  0,  0,    0,  0,  0,  0,    0, 0, 0, 0, 0, 0},
    { 1, "Human",              1,  3,  3, 10,  5,  2,  0,  0,    0,  0,  0,  0,    0, 0, 0, 0, 0, 0},
    { 2, "Berg",               1,  3,  4, 12,  4,  2,  0,  0,    0,  0,  0,  0,    0, 0, 0, 0, 0, 0},
    { 3, "Gakkar",             1,  4,  2, 10,  6,  3,  0,  0,    0,  0,  0,  0,    0, 0, 0, 0, 0, 0},
    { 4, "Nama",               1,  2,  2,  8,  5,  2,  0,  0,    0,  0,  0,  0,    0, 0, 0, 0, 0, 0},
    { 5, "Tarchon",            1,  4,  2,  9,  6,  3,  0,  0,    0,  0,  0,  0,    0, 0, 0, 0, 0, 0},
    { 6, "Advar",              1,  3,  3,  9,  5,  2,  0,  0,    0,  0,  0,  0,    0, 0, 0, 0, 0, 0},
    { 7, "Dwarf",              1,  3,  5, 13,  3,  2,  0,  0,    0,  0,  0,  0,    0, 0, 0, 0, 0, 0},
    // bronze weapons
    { 8, "Wooden Spear",       2,  2,  0,  0,  0,  0,  0,  0,    8,  2,  0,  0,    0, 0, 0, 1, 1, 0},
    { 9, "Short Bow",          2,  0,  0,  0,  0,  0,  4,  2,   14,  4,  0,  0,    0, 0, 0, 1, 1, 0},
    {10, "Light Crossbow",     2,  0,  0,  0,  0,  0,  5,  3,   18,  8,  0,  0,    0, 1, 0, 1, 1, 0},
    {11, "Dagger",             2,  2,  1,  0,  0,  0,  0,  0,   10,  6,  0,  0,    0, 0, 0, 1, 1, 0},
    {12, "Spear",              2,  3,  1,  0,  0,  0,  0,  0,   14,  8,  0,  0,    0, 1, 0, 1, 1, 0},
    {13, "Sword",              2,  4,  1,  0,  0,  0,  0,  0,   20, 12,  0,  0,    0, 1, 0, 2, 1, 0},
    {14, "Katana",             2,  4,  0,  0,  0,  0,  0,  0,   14,  6,  0,  0,    0, 1, 0, 1, 1, 0},
    {15, "Bow",                2,  0,  0,  0,  0,  0,  6,  3,   20, 10,  0,  0,    0, 2, 0, 2, 1, 0},
    {16, "Crossbow",           2,  0,  0,  0,  0,  0,  6,  4,   24, 14,  0,  0,    0, 2, 0, 2, 1, 0},
    {17, "Flintlock Pistol",   2,  0,  0,  0,  0,  0,  3,  5,   30, 18,  0,  0,    0, 3, 0, 2, 1, 0},
    {18, "Flintlock Rifle",    2,  0,  0,  0,  0,  0,  7,  5,   36, 22,  0,  0,    0, 3, 0, 3, 1, 0},
    {19, "Catapult",           7,  1,  2, 18,  2,  1,  9,  6,   50, 30,  0,  0,    0, 1, 1, 4, 1, 0},
    {20, "Wizard",            12,  1,  0,  0,  0,  0,  0,  0,   60, 10,  0,  0,    0, 0, 0, 3, 1, 0},
    {21, "Cannon",             8,  1,  3, 25,  2,  1, 10,  9,   80, 45,  0,  0,    0, 3, 2, 5, 1, 0},
    {22, "Engineer",           6,  1,  0,  0,  0,  0,  0,  0,   25, 10,  0,  0,    0, 0, 0, 1, 1, 0},
    // iron weapons
    {23, "Dagger",             2,  3,  1,  0,  0,  0,  0,  0,   14,  0,  6,  0,    0, 0, 0, 1, 2, 0},
    {24, "Spear",              2,  4,  1,  0,  0,  0,  0,  0,   18,  0,  8,  0,    0, 1, 0, 2, 2, 0},
    {25, "Sword",              2,  5,  2,  0,  0,  0,  0,  0,   26,  0, 12,  0,    0, 1, 0, 2, 2, 0},
    {26, "Katana",             2,  5,  1,  0,  0,  0,  0,  0,   18,  0,  6,  0,    0, 1, 0, 2, 2, 0},
    {27, "Bow",                2,  0,  0,  0,  0,  0,  6,  4,   24,  0,  8,  0,    0, 1, 0, 2, 2, 0},
    {28, "Crossbow",           2,  0,  0,  0,  0,  0,  6,  5,   28,  0, 12,  0,    0, 2, 0, 2, 2, 0},
    {29, "Flintlock Pistol",   2,  0,  0,  0,  0,  0,  3,  6,   32,  0, 16,  0,    0, 3, 0, 3, 2, 0},
    {30, "Flintlock Rifle",    2,  0,  0,  0,  0,  0,  7,  6,   38,  0, 20,  0,    0, 3, 0, 3, 2, 0},
    {31, "Revolver Pistol",    2,  0,  0,  0,  0,  0,  4,  7,   44,  0, 22,  0,    0, 4, 0, 3, 2, 0},
    {32, "Rifle",              2,  0,  0,  0,  0,  0,  8,  7,   50,  0, 26,  0,    0, 4, 0, 4, 2, 0},
    {33, "Submachine Gun",     2,  0,  0,  0,  0,  0,  5,  9,   60,  0, 30,  0,    0, 4, 0, 4, 2, 0},
    {34, "Assault Rifle",      2,  0,  0,  0,  0,  0,  8, 10,   72,  0, 36,  0,    0, 5, 0, 5, 2, 0},
    {35, "Sniper Rifle",       2,  0,  0,  0,  0,  0, 12,  9,   76,  0, 38,  0,    0, 5, 0, 5, 2, 0},
    {36, "Rocket Launcher",    2,  0,  0,  0,  0,  0, 10, 12,   90,  0, 45,  0,    0, 5, 0, 6, 2, 0},
    {37, "Cannon",             8,  2,  4, 30,  2,  1, 10, 10,   90,  0, 40,  0,    0, 3, 2, 6, 2, 0},
    {38, "Assault Buggy",     11,  6,  5, 30, 10,  5,  6,  7,  110,  0, 50,  0,    0, 4, 4, 7, 2, 0},
    {39, "Tank",              11, 10, 10, 50,  6,  3,  8, 12,  160,  0, 80,  0,    0, 5, 5, 9, 2, 0},
    {40, "Artillery",          9,  1,  2, 25,  2,  1, 14, 30,  100,  0, 45,  0,    0, 3, 3, 6, 2, 40},
    {41, "Artillery",          9,  1,  3, 30,  2,  1, 16, 40,  130,  0, 60,  0,    0, 4, 4, 7, 2, 50},
    {42, "Engineer",           6,  2,  0,  0,  0,  0,  0,  0,   40,  0, 12,  0,    0, 1, 1, 1, 2, 0},
    // mithril weapons
    {43, "Dagger",             2,  4,  2,  0,  0,  0,  0,  0,   22,  0,  0,  6,    0, 0, 0, 2, 3, 0},
    {44, "Spear",              2,  5,  2,  0,  0,  0,  0,  0,   28,  0,  0,  8,    0, 1, 0, 2, 3, 0},
    {45, "Sword",              2,  6,  3,  0,  0,  0,  0,  0,   38,  0,  0, 12,    0, 1, 0, 3, 3, 0},
    {46, "Katana",             2,  6,  2,  0,  0,  0,  0,  0,   26,  0,  0,  6,    0, 1, 0, 2, 3, 0},
    {47, "Bow",                2,  0,  0,  0,  0,  0,  7,  5,   34,  0,  0,  8,    0, 1, 0, 3, 3, 0},
    {48, "Crossbow",           2,  0,  0,  0,  0,  0,  7,  6,   40,  0,  0, 12,    0, 2, 0, 3, 3, 0},
    {49, "Flintlock Pistol",   2,  0,  0,  0,  0,  0,  4,  7,   46,  0,  0, 16,    0, 3, 0, 3, 3, 0},
    {50, "Flintlock Rifle",    2,  0,  0,  0,  0,  0,  8,  7,   54,  0,  0, 20,    0, 3, 0, 4, 3, 0},
    {51, "Revolver Pistol",    2,  0,  0,  0,  0,  0,  5,  8,   62,  0,  0, 22,    0, 4, 0, 4, 3, 0},
    {52, "Rifle",              2,  0,  0,  0,  0,  0,  9,  8,   70,  0,  0, 26,    0, 4, 0, 5, 3, 0},
    {53, "Submachine Gun",     2,  0,  0,  0,  0,  0,  6, 10,   84,  0,  0, 30,    0, 4, 0, 5, 3, 0},
    {54, "Assault Rifle",      2,  0,  0,  0,  0,  0,  9, 11,  100,  0,  0, 36,    0, 5, 0, 6, 3, 0},
    {55, "Sniper Rifle",       2,  0,  0,  0,  0,  0, 13, 10,  106,  0,  0, 38,    0, 5, 0, 6, 3, 0},
    {56, "Rocket Launcher",    2,  0,  0,  0,  0,  0, 11, 14,  126,  0,  0, 45,    0, 5, 0, 7, 3, 0},
    {57, "Cannon",             8,  2,  5, 34,  2,  1, 11, 11,  126,  0,  0, 40,    0, 3, 2, 7, 3, 0},
    {58, "Assault Buggy",     11,  7,  6, 34, 11,  5,  7,  8,  150,  0,  0, 50,    0, 4, 4, 8, 3, 0},
    {59, "Tank",              11, 12, 12, 56,  7,  3,  9, 14,  220,  0,  0, 80,    0, 5, 5,10, 3, 0},
    {60, "Artillery",          9,  1,  3, 28,  2,  1, 15, 35,  140,  0,  0, 45,    0, 3, 3, 7, 3, 45},
    {61, "Artillery",          9,  1,  4, 34,  2,  1, 17, 45,  180,  0,  0, 60,    0, 4, 4, 8, 3, 55},
    {62, "Engineer",           6,  3,  1,  0,  0,  0,  0,  0,   56,  0,  0, 12,    0, 2, 2, 2, 3, 0},
    // mounts (bronze)
    {63, "Pony",               4,  0,  0,  3,  2,  1,  0,  0,   15,  5,  0,  0,    0, 0, 0, 1, 1, 0},
    {64, "Horse",              4,  1,  0,  4,  3,  2,  0,  0,   25, 10,  0,  0,    0, 0, 1, 2, 1, 0},
    {65, "War Boar",           4,  2,  1,  6,  2,  1,  0,  0,   35, 15,  0,  0,    0, 0, 2, 2, 1, 0},
    {66, "Cave Lizard",        4,  1,  1,  5,  4,  3,  0,  0,   45, 20,  0,  0,    0, 0, 3, 3, 1, 0},
    // armour: bronze, iron, mithril
    {67, "Leather Armour",     3,  0,  1,  0,  0,  0,  0,  0,    6,  2,  0,  0,    0, 0, 0, 1, 1, 0},
    {68, "Helmet",             3,  0,  1,  0,  0,  0,  0,  0,   10,  6,  0,  0,    0, 0, 0, 1, 1, 0},
    {69, "Shield",             3,  0,  2,  0,  0,  0,  0,  0,   14,  8,  0,  0,    0, 1, 0, 1, 1, 0},
    {70, "Mail Shirt",         3,  0,  3,  0, -1,  0,  0,  0,   22, 14,  0,  0,    0, 2, 0, 2, 1, 0},
    {71, "Helmet",             3,  0,  2,  0,  0,  0,  0,  0,   14,  0,  6,  0,    0, 1, 0, 1, 2, 0},
    {72, "Shield",             3,  0,  3,  0,  0,  0,  0,  0,   18,  0,  8,  0,    0, 1, 0, 2, 2, 0},
    {73, "Mail Shirt",         3,  0,  4,  0, -1,  0,  0,  0,   26,  0, 12,  0,    0, 2, 0, 2, 2, 0},
    {74, "Breastplate",        3,  0,  5,  0, -1,  0,  0,  0,   34,  0, 16,  0,    0, 3, 0, 3, 2, 0},
    {75, "Plate Armour",       3,  0,  7,  0, -2,  0,  0,  0,   44,  0, 24,  0,    0, 4, 0, 4, 2, 0},
    {76, "Helmet",             3,  0,  3,  0,  0,  0,  0,  0,   20,  0,  0,  6,    0, 2, 0, 2, 3, 0},
    {77, "Shield",             3,  0,  4,  0,  0,  0,  0,  0,   26,  0,  0,  8,    0, 2, 0, 2, 3, 0},
    {78, "Mail Shirt",         3,  0,  5,  0, -1,  0,  0,  0,   34,  0,  0, 12,    0, 3, 0, 3, 3, 0},
    {79, "Breastplate",        3,  0,  6,  0, -1,  0,  0,  0,   44,  0,  0, 16,    0, 4, 0, 4, 3, 0},
    {80, "Plate Armour",       3,  0,  9,  0, -2,  0,  0,  0,   58,  0,  0, 24,    0, 5, 0, 5, 3, 0},
    // creatures: summoning cost is the book price, level the monsters tier
    {81, "Giant Rat",         10,  5,  4,  8,  6,  2,  0,  0,    0,  0,  0,  0,  450, 1, 0, 1, 0, 0},
    {82, "Mud Golem",         10,  4,  1, 12,  5,  1,  0,  0,    0,  0,  0,  0,  400, 1, 0, 1, 0, 0},
    {83, "Cave Cat",          10,  3,  3,  6, 10,  4,  0,  0,    0,  0,  0,  0,  450, 1, 0, 1, 0, 0},
    {84, "War Dog",           10,  9,  6, 10,  8,  2,  0,  0,    0,  0,  0,  0,  900, 2, 0, 2, 0, 0},
    {85, "Rock Ogre",         10,  7,  2, 20,  6,  1,  0,  0,    0,  0,  0,  0,  650, 2, 0, 2, 0, 0},
    {86, "Spitting Lizard",   10,  9,  6, 10, 11,  2,  6,  5,    0,  0,  0,  0, 1300, 3, 0, 3, 0, 0},
    {87, "Dire Wolf",         10, 11,  6,  8, 11,  4,  0,  0,    0,  0,  0,  0, 1100, 3, 0, 3, 0, 0},
    {88, "Stone Golem",       10, 12, 10,  8,  6,  1,  0,  0,    0,  0,  0,  0, 1200, 3, 0, 3, 0, 0},
    {89, "Cave Bear",         10, 11,  9, 10, 10,  3,  0,  0,    0,  0,  0,  0, 1400, 4, 0, 4, 0, 0},
    {90, "Iron Golem",        10, 10, 12, 15,  7,  2,  0,  0,    0,  0,  0,  0, 1600, 4, 0, 4, 0, 0},
    {91, "Fire Demon",        10, 14,  9, 25, 11,  4,  0,  0,    0,  0,  0,  0, 1900, 5, 0, 5, 0, 0},
    {92, "Fire Drake",        10, 13,  8, 20,  8,  2,  8,  8,    0,  0,  0,  0, 1700, 4, 0, 4, 0, 0},
    {93, "Demon Lord",        10, 15, 13, 25,  8,  6,  0,  0,    0,  0,  0,  0, 2300, 5, 0, 5, 0, 0},
    {94, "Great Worm",        10, 17,  1, 60,  5,  1,  0,  0,    0,  0,  0,  0, 1400, 5, 0, 5, 0, 0},
};
// clang-format on
static_assert(sizeof(items) / sizeof(items[0]) == 95, "stats.bin holds 95 items");

bool isbody(int n) { return n <= 7 || n >= 81; }
bool iscrew(int n) {
    return n == 19 || n == 21 || (n >= 37 && n <= 41) || (n >= 57 && n <= 61);
}

}  // namespace

namespace forge {

bytes statsimage() {
    bytes b;
    for (const itemrow& r : items) {
        char name[40] = {};
        size_t len = std::strlen(r.name);
        std::memcpy(name, r.name, len);
        name[len] = '\t';  // the game ends each name at its last TAB
        b.insert(b.end(), name, name + 40);
        int add = isbody(r.n) || iscrew(r.n) ? 0 : 1;
        int hitflag = r.hitchance ? r.hitchance : add;
        int vals[] = {r.cls,        r.attack, add,          r.defence, add,
                      r.hp,         add,      r.moves & 0xFFFF, add,   r.combatmove,
                      add,          r.range,  add,          r.rangedattack, hitflag,
                      r.production, r.bronze, r.iron,       r.mithril, r.summon,
                      r.level,      r.engines, isbody(r.n) && r.n <= 7 ? 0 : r.aivalue, r.tier};
        for (int v : vals) put16(b, static_cast<uint32_t>(v));
    }
    return b;
}

}  // namespace forge

FORGE_STEP(stats_bin) { out.write("stats.bin", forge::statsimage()); }
