#include "rules/worldhooks.h"

#include "rules/pathgrid.h"
#include "rules/recording.h"
#include "rules/replayrecords.h"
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
    // Was left empty: a razed or torched city vanished from the other humans'
    // replays without its change being shown.
    worldseams.recordcitygone = [](gamestate& gs, int watcher, int level, int row, int col) {
        const mapcell& cell = gs.map[level][row][col];
        mapevent e;
        e.kind = 4;
        e.effect = citysizeeffect;
        e.level = uint8_t(level), e.row = uint8_t(row), e.col = uint8_t(col);
        e.data[0] = cell.owner;
        e.displaybefore = cell.display;
        e.terrainbefore = cell.terrain;
        recordmapevent(gs, watcher, e);
    };
}
