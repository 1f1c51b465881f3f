// What the spell routines share: who casts and who watches, whether events
// are recorded, and moving the view to a cell for the player who looks.
#pragma once

#include <cstdint>
#include <memory>

#include "world/gamestate.h"

struct mapevent;

namespace spellview {

bool casterhuman(const gamestate& gs);
// A computer's spell is shown at once to a watching human when the others'
// moves are not replayed later.
bool showlive(const gamestate& gs);
// Events are recorded for other humans (never during a replay).
bool recording(const gamestate& gs);
// The event being replayed was only remembered: no view move, no animation.
bool rememberedreplay(const gamestate& gs);
// A human watcher of an earth spell or a resource transfer: alive or not
// yet told of his defeat, not the caster.
bool earthwatcher(const gamestate& gs, int p);
// A human watcher of a teleport: alive, not the caster.
bool teleportwatcher(const gamestate& gs, int p);

// A map event for watcher p with the cell's look before the change and
// p's stamp; the caller fills the spell's bytes.
mapevent& appendevent(gamestate& gs, int p, int kind, int effect, int level, int row, int col);
// A cell of the path grid (9997 blocked, 9998 passable); nothing while a
// replay plays.
void setpath(gamestate& gs, int level, int row, int col, int16_t value);
// A worked mine closed without the notice: the claim released (its
// owner's count lowered), a working group's orders cleared, and the
// owner's computer player forgets the deposit.
void closemine(gamestate& gs, int level, int row, int col);

// The viewed level with its floor grid, label and minimaps (not the map).
void switchlevel(gamestate& gs, int level);
// The view centred on a cell (origin held to 0-65), the level switched
// when it differs; then the map drawn.
void lookat(gamestate& gs, int level, int row, int col);
// The screen corner of a cell in the map window.
inline int screenx(const gamestate& gs, int col) { return (col - gs.viewcol) * 36 + 10; }
inline int screeny(const gamestate& gs, int row) { return (row - gs.viewrow) * 36 + 10; }

// A picture of cells around a target, cut to the window (see drawregion).
struct region {
    std::unique_ptr<uint8_t[]> pixels;
    int width = 0, height = 0, firstcol = 0, firstrow = 0;  // in cells
    int pw() const { return width * 36; }
    int ph() const { return height * 36; }
    int sx(const gamestate& gs) const { return screenx(gs, firstcol); }
    int sy(const gamestate& gs) const { return screeny(gs, firstrow); }
};
region drawaround(gamestate& gs, int col, int row, int mode, int cols = 3, int rows = 3);
region drawwholeview(gamestate& gs, int col, int row, int mode);
// A group's figure drawn into a picture at a cell, in a race.
void drawgroupinto(region& r, const unitgroup& g, int col, int row, int race);
// The picture put at its place in the map window.
void putregion(const gamestate& gs, const region& r);
// The view centred on a cell, the level switched when it differs (no map).
void centreon(gamestate& gs, int level, int row, int col);
// The 3 x 3 cells around a cell as they are now, brought in through a
// growing or a shrinking circle.
void circlereveal(gamestate& gs, int row, int col, bool grow);

}  // namespace spellview
