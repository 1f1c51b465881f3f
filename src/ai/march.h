// Reactions on the march: fleeing workers, the tunnel spell, the eye and
// banishing before an attack.
#pragma once

struct aiplayer;
struct gamestate;
struct unitgroup;

// The computer's own prices of its spells on the march.
constexpr int tunnelcost = 150, eyecost = 5000, banishcost = 5000;

// 1 when a group of another player (not the neutral side) stands within 5
// rows and columns on that level.
int aienemynear(aiplayer& ai, int level, int row, int col);
// 1 when new orders move the worker group away from the enemy.
int aifleeenemy(aiplayer& ai, gamestate& gs, unitgroup& group, int moves);
// Opens the stone cell with the earth spell (150 magic points).
void aitunnel(aiplayer& ai, gamestate& gs, int level, int row, int col);
// The eye on the cell (5000 magic points): halves the defenders' hit points.
void aicasteye(aiplayer& ai, gamestate& gs, int level, int row, int col);
// Teleports away an enemy group it cannot beat (teleportation 5).
void aibanish(aiplayer& ai, gamestate& gs, int level, int row, int col);
