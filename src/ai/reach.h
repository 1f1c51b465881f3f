// Reach maps and battle estimates.
//
// Before it gives a group orders a computer player writes step counts into
// the map itself: its own knowledge byte of every cell (which nothing shows
// for a computer player) is a scratch distance map while it plans. Values:
// 0 the start cell; 1-170 steps (or digging turns) from it; 99 blocked (the
// value every window is wiped back to, the letter 'c'); 100 open and not
// reached (group and point maps); 149 stone, 150 open, not reached (digging
// map); 198 blocked, 199 open, not reached (world map); 200 a goal picked by
// the explorer and mine routines, which no builder and no wipe changes.
//
// Builders fill only a window around their start; the waves scan levels,
// rows and columns in ascending order (a reached hole gives its other end
// the wave + 2, so the order matters). Every caller wipes the window after.
#pragma once

#include <cstdint>
#include <functional>

struct aiplayer;
struct mapcell;
struct unitgroup;

constexpr uint8_t reachblocked = 99, reachopen = 100;
constexpr uint8_t digstone = 149, digopen = 150;
constexpr uint8_t worldblocked = 198, worldopen = 199;
constexpr uint8_t reachgoal = 200;
constexpr int reachstepcap = 90;  // a longer reach would run into 99 and 100

bool aipassable(int16_t terrain);

// The group's reach within `steps` (its moves left), cells held by others
// weighed by estimates with the threshold of reachmode (0 cities 0.1,
// 1 groups -0.5, 2 anything 0.2; a mustered army 0.0).
void aigroupreach(aiplayer& ai, unitgroup& group, int steps);
// While a stretch of the turn that moves nothing, digs nothing and marks
// no goal is kept (on, then off), a group map asked for again from the same
// cell with the same steps is written from the last one built: when that
// one asked for no estimate and found no step counts around its window,
// and none lie there now, the waves would come out the same.
void aikeepgroupreach(bool on);
// The reach from a cell within `radius` steps, no estimates.
void aipointreach(aiplayer& ai, int level, int row, int col, int radius);
// What aipointreach leaves for a caller that reads none of it and wipes
// its window (the levels beside, radius + 1) straight after. The wipe
// undoes everything but the ends of holes two levels off, so the map is
// built only where such an end may be written.
void aipointreachunread(aiplayer& ai, int level, int row, int col, int radius);
// The same for aigroupreach, which is built too where a cell of the window
// is held by others: its estimates set the random numbers going afresh.
void aigroupreachunread(aiplayer& ai, unitgroup& group, int steps);
// The map of aipointreach for a caller that reads it only through
// aireachedaside and wipes its window (radius + 1) straight after: it is kept
// aside, and only its start is written to the player's map, which the wipe
// then leaves as it would have left the whole map. False (nothing done)
// where the map may write the end of a hole two levels off, which the wipe
// does not reach, or its start lies outside its window (on the map's edge):
// the caller builds the map itself then. With `enough`,
// asked after each wave, the waves stop once it says so: a step count
// written stays, so what was reached by then is reached in the whole map.
bool aipointreachaside(aiplayer& ai, int level, int row, int col, int radius,
                       const std::function<bool()>& enough = {});
// What aipointreachaside leaves on the player's map, without its waves: for
// a caller that knows what they would find. False (nothing done) where
// aipointreachaside would refuse.
bool aipointreachasideskipped(aiplayer& ai, int level, int row, int col, int radius);
// Whether the map kept aside (or the player's map outside it) holds a step
// count within its radius at the cell; a cell the stopped waves never came
// near is not reached.
bool aireachedaside(aiplayer& ai, int level, int row, int col);
// Distances from a cell over all five levels, up to 170 steps.
void aidistancemap(aiplayer& ai, int level, int row, int col);
// Digging turns from a cell on its level, 35 waves: stone costs the time
// of a sideways dig at the player's cave-living level.
void aidigmap(aiplayer& ai, int level, int row, int col);
// The group's orders become dig steps down the digging map to the target
// (at most 26 steps; a dead end keeps the steps written).
void aidigroute(aiplayer& ai, unitgroup& group, int row, int col);
// 1 when the units on the cell are worth striking, 0 when passed over.
int aiworthstriking(aiplayer& ai, int level, int row, int col);

// Sets the window's bytes back to 99, except 200s.
void aiwipe(aiplayer& ai, int level0, int level1, int row0, int row1, int col0, int col1);
// Writes one byte of the player's map, marked for the wipes to come.
void aisetknown(aiplayer& ai, int level, int row, int col, uint8_t value);

// The odds estimate of the group against the cell (fightbattle mode 2,
// defence factor 1, seed 0): -2 when no defender falls, else -1 to 1.
float aiestimate(aiplayer& ai, unitgroup& group, mapcell& cell, int attackertier, int defendertier);
// The tier of the owner of the cell's first group as the turn noted it
// (0 for the side that owns no turn).
int aicelltier(const aiplayer& ai, const mapcell& cell);
