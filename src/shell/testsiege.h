// The "testsiege" start word: a new game gives every human player a strong
// group of spearmen beside the first city of the first other player who
// has one; that city becomes his only one, held by a single spearman. For
// trying out and testing the capture of a city and the end of a game in a
// few steps, on any world.
#pragma once

struct gamestate;

constexpr int testsiegeunits = 8;   // the strong group
constexpr int testsiegeguards = 1;  // the garrison

void givetestsiege(gamestate& gs);
