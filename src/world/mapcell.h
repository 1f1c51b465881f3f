// Map cells and terrain codes. The world is 5 levels of 75 x 75 cells,
// addressed map[level][row][column], level 0 at the top.
#pragma once

#include <cstdint>
#include <memory>

struct unitgroup;

constexpr int maplevels = 5;
constexpr int maprows = 75;
constexpr int mapcols = 75;
constexpr uint8_t noowner = 10;

// Terrain codes.
enum : int16_t {
    terrainrock = 0,
    terrainfloor = 1,
    terrainpoorfood = 11,
    terrainmediumfood = 12,
    terrainrichfood = 13,
    terrainorefirst = 14,
    terrainorelast = 22,
    terrainholeup = 23,
    terrainholedown = 24,
    terraincity = 25,
    terrainseed = 99,  // generator's working value only
    terrainopened = 900,  // + ore code: an opened mine site
};

// One node of a cell's group list: the node belongs to the cell, the group
// does not (its owner's list node owns it).
struct cellnode {
    unitgroup* group = nullptr;
    std::unique_ptr<cellnode> next;
    ~cellnode() {
        std::unique_ptr<cellnode> n = std::move(next);
        while (n) n = std::move(n->next);
    }
};

struct mapcell {
    int16_t terrain = 0;
    int16_t display = 0;
    int16_t metal = 0;
    uint8_t claim = 0;        // 0 none, 1 worked by the owner's workers, 2 by a group on it
    uint8_t owner = noowner;  // 0-5, 10 nobody, +20 farmed this turn
    uint8_t known[5] = {};    // 'n', 'm', 'c', 'g', 'h' per player
    uint8_t mapcolour = 0;
    std::unique_ptr<cellnode> grouplist;  // newest group first
    cellnode* listcursor = nullptr;
};

using levelgrid = mapcell[maprows][mapcols];
using worldmap = std::unique_ptr<levelgrid[]>;  // map[level][row][col]

worldmap makemap();  // 5 levels of fresh cells (initmapcell)

void initmapcell(mapcell& cell);
void freemapcell(mapcell& cell);
void setmetalamount(mapcell& cell);
bool cellhasgroups(const mapcell& cell);
unitgroup* cellcurrentgroup(mapcell& cell);
void celladdgroup(mapcell& cell, unitgroup* group);
// At the end of the cell's list (regrouped groups, strongest first); it
// becomes the cell's current group.
void celladdgrouptail(mapcell& cell, unitgroup* group);
void cellremovegroup(mapcell& cell);
// Takes the given group off the cell's list (sets the cursor, then
// cellremovegroup). False when the group is not on the cell.
bool cellremovethisgroup(mapcell& cell, const unitgroup* group);

// Code classes.
bool cellisopen(int16_t code);   // walkable and see-through
bool cellisrock(int16_t code);   // rock for digging: 0, 2-5, 200-600
bool cellisfood(int16_t code);   // 11-13
bool cellisore(int16_t code);    // 14-22 buried, 914-922 opened
int terrainbase(int16_t code);   // code without a wall-shape overlay
// The display word of a code (tile number, overlay bits, buried-ore bit).
int16_t terraindisplay(int16_t code);
// Sets display (and the minimap colour through the display seam).
void classifycell(mapcell& cell);

// Applies one keypad step ('1'-'9', 'u', 'd') to a cell; other characters
// do not move.
void stepby(char step, int& level, int& row, int& col);
