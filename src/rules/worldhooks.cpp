#include "rules/worldhooks.h"

#include "rules/attack.h"
#include "rules/pathgrid.h"
#include "rules/sight.h"
#include "world/gamestate.h"

void installpathsandsight() {
    worldseams.makepaths = [](gamestate& gs) {
        gs.paths = makeowned<pathgrid>();
        initpathgrid(*gs.paths, gs.fight.get(), gs.itemtable.get());
    };
    worldseams.revealaround = [](gamestate& gs, int level, int row, int col) {
        revealaround(gs, level, row, col, gs.curplayer);
    };
    // The city's cell as the watcher knew it, to be shown changing in his
    // replay.
    worldseams.recordcitygone = [](gamestate& gs, int watcher, int level, int row, int col) {
        recordcitychange(gs, watcher, level, row, col, gs.map[level][row][col].owner);
    };
}
