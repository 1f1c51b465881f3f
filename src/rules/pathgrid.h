// The path grid and the path finder. Groups are sent across the map by order
// strings; the order string of a move to a chosen cell comes from a wave of
// distances spread out from the target over a grid that spans all five
// levels and passes between them through holes.
//
// The grid holds one value per cell with a one-cell border: 10000 border,
// 9997 blocked (not passable, or never seen by the searching player), 9998
// open and not yet reached, 0 and up the distance from the target during a
// search. Between searches every cell is 10000, 9997 or 9998: the start of
// each turn marks the grid for the new current player (markknownpaths for
// a human, markallpaths for a computer), each search leaves it ready for
// the next, and digging opens cells in it as they are dug.
//
// The wave reaches cells in order of distance, one distance a pass; a cell
// reached on a hole passes the wave to the paired hole one step later, and
// that one passes it on one step after that. Only the cells the wave reached
// are touched, so a search costs what its path covers, not the whole grid.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/mapcell.h"

struct battle;
struct itemstat;
struct unitgroup;

constexpr int16_t pathborder = 10000;
constexpr int16_t pathblocked = 9997;
constexpr int16_t pathopen = 9998;
constexpr int gridside = 77;  // 75 cells and a border cell on each side
constexpr int maxwave = 500;  // a start this far or farther counts as not found
constexpr int maxaiwave = 200;  // the same for a computer's search on one level

struct pathgrid {
    std::unique_ptr<int16_t[]> grid;  // [level][row][col] in grid coordinates
    // Of the last search, in grid coordinates (map cell + 1).
    int32_t startcol = 0, startrow = 0, startlevel = 0;
    int32_t targetcol = 0, targetrow = 0, targetlevel = 0;
    // The region the last search covered.
    int32_t boxcolmax = 0, boxrowmax = 0, boxlevelmax = 0;
    int32_t boxcolmin = 0, boxrowmin = 0, boxlevelmin = 0;
    int32_t pathlength = 0;  // the start's distance + 1 after a found path
    int32_t failed = 0;
    // Magic tiers noted at the start of each turn: the current player's and
    // each player slot's (the battle estimates read them).
    int32_t currenttier = 0;
    int32_t playertiers[6] = {};
    battle* fight = nullptr;
    const itemstat* items = nullptr;
    // Work lists of the wave: the cells reached at the last distance, at
    // this one, and through holes for the next; every cell it gave a value.
    std::vector<int32_t> front, next, later, touched;

    int16_t& at(int level, int row, int col) {
        return grid[(level * gridside + row) * gridside + col];
    }
    int16_t at(int level, int row, int col) const {
        return grid[(level * gridside + row) * gridside + col];
    }
    // A map cell's value.
    int16_t& cell(int level, int row, int col) { return at(level, row + 1, col + 1); }
};

// Terrain a path may cross: floor, farmland, holes, cities, opened mines.
bool ispathcell(int16_t terrain);

void initpathgrid(pathgrid& pg, battle* fight, const itemstat* items);
void freepathgrid(pathgrid& pg);
// Every map cell 9998 when passable and seen ('m' or 'c') by the player,
// else 9997.
void markknownpaths(pathgrid& pg, const worldmap& map, int player);
// Every map cell 9998 when passable, else 9997.
void markallpaths(pathgrid& pg, const worldmap& map);

// The wave search for the group from the start cell to the target cell. 1
// when a path was found: the group's orders are then waiting for
// pathtoorders, which must follow every search. 0 when none was found (the
// grid is already restored).
int findpath(pathgrid& pg, const worldmap& map, unitgroup& group, int tlevel, int trow, int tcol,
             int slevel, int srow, int scol);
// The computer player's search: like findpath, but it only enters cells
// whose knowledge byte of the group's owner is 90 or less (the reach map the
// computer wrote there), and on one level it keeps to that level and gives
// up at 200 steps.
int findaipath(pathgrid& pg, const worldmap& map, unitgroup& group, int tlevel, int trow, int tcol,
               int slevel, int srow, int scol);
// Writes the steps of the path just found into the group's order string
// ('1'-'9', 'u', 'd'; at most 255) and restores the grid. After a failed
// search it only restores the grid and leaves the group without orders.
void pathtoorders(pathgrid& pg, const worldmap& map, unitgroup& group);

// True when every cell of the grid is a border, blocked or open value (what
// every search must leave behind).
bool pathgridisrestored(const pathgrid& pg);
