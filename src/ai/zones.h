// The zone survey. A computer player sees the map as a grid of zones of
// 5 x 5 cells per level (aiplayer::zones, zone rows and columns 1-15; 0 and
// 16 are a ring that keeps code 0). Once a turn it recounts what the zones
// are worth and how strong its own and the others' armies are in them,
// classifies them and raises its threat scores toward the players whose
// armies press on its zones. Moves and new groups flag zones for recounting.
//
// Letters: armyletter 'n' no own unit has entered the zone (armies not
// counted), any other letter counted at every survey ('c' flagged, 'v'
// counted). landletter 'c' count the resources at the next survey, 'v'
// counted, 'n' never entered, any other letter counts down one per survey
// to 'c' (a raid sets 'm': recounted at the tenth survey).
//
// Codes: 0 nothing, 1 own stronghold, 2 own light presence, 3 front,
// 4 threatened front, 5 contested, 10 + 10P enemy ground of P, 11 + 10P
// weak enemy ground of P.
#pragma once

struct aiplayer;
struct aizone;

constexpr float zonestrengthfloor = 1e-7f;

aizone& zoneof(aiplayer& ai, int level, int row, int col);

void airesetzones(aiplayer& ai);
void aimarkzoneseen(aiplayer& ai, int level, int row, int col);
void aimarkzonemoved(aiplayer& ai, int level, int row, int col);
void aisurveyzones(aiplayer& ai);
