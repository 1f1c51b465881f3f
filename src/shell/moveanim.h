// A unit figure stepping one cell on the screen: over a backdrop copied
// from the map-view buffer (other players' groups, replays) or drawn fresh
// (the selected group).
#pragma once

#include <cstdint>

#include "world/gamestate.h"

// The backdrop of a step, in cells, cut to the map and to the buffer's
// cells; false for a direction that is not a step on the level.
struct backdroprect {
    int col = 0, row = 0, width = 0, height = 0;
};
bool stepbackdrop(const gamestate& gs, int col, int row, char direction, backdroprect& out,
                  bool cuttobuffer);

// The four figure values of a stepping unit and the flags to add.
struct stepfigure {
    int body, item1, item2, item3;
    uint32_t flags;
};
stepfigure figureforstep(int body, int item1, int item2, int item3, char direction);

void animstep(gamestate& gs, int body, int item1, int item2, int item3, int col, int row, char direction,
              uint32_t colourflags, uint8_t visibility);
void animgroupstep(gamestate& gs, char direction);
