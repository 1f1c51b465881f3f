// The map view's redraw for one origin (ground and units into the buffer,
// the window onto the screen) and one minimap. Run from the forged data
// folder (build/data): it reads the tile, floor and figure sprite sets.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/display.h"
#include "platform/machine/machine.h"
#include "platform/screen.h"
#include "platform/unitfigure.h"
#include "shell/mapsprites.h"
#include "shell/mapunits.h"
#include "shell/mapview.h"
#include "shell/minimap.h"
#include "platform/mousestate.h"
#include "shell/terrainclass.h"
#include "world/gamestate.h"

namespace {

mousestate mouse;

gamestate& world() {
    static std::unique_ptr<gamestate> gs;
    if (gs) return *gs;
    machine::resetfortest();
    detectvbe(0);
    setvbemode(0x101);
    clearpages();
    retraceoff = 1;
    gs = std::make_unique<gamestate>();
    initgamestate(*gs, &mouse);
    loadmapsprites();
    loadfiguresprites();
    loadweaponoffsets();
    makeplayers(*gs, 2);
    for (int i = 0; i < 2; ++i) setupplayer(gs->players[i], i + 1, false);
    setupplayer(gs->players[2], 8, false);
    // A busy level: every kind of ground, half of it known, a group on
    // every fifth cell.
    for (int r = 0; r < maprows; ++r)
        for (int c = 0; c < mapcols; ++c) {
            mapcell& cell = gs->map[0][r][c];
            const int16_t codes[] = {0, 1, 1, 2, 13, 17, 23, 200, 305, 1, 25, 918};
            cell.terrain = codes[(r * 7 + c * 3) % 12];
            classifymapcell(cell);
            cell.known[0] = ((r + c) % 4 == 0) ? 'n' : 'c';
            if ((r * 75 + c) % 5 == 0) {
                gs->curplayer = int16_t((r + c) % 2);
                creategroup(*gs, 0, r, c, designword(1, 8, 0, 0), 1);
            }
        }
    gs->curplayer = 0;
    gs->viewcol = 30;
    gs->viewrow = 30;
    return *gs;
}

void drawwholeview(benchmark::State& state) {
    gamestate& gs = world();
    for (auto _ : state) {
        drawterrain(gs);
        drawunits(gs);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(drawwholeview);

void drawoneminimap(benchmark::State& state) {
    gamestate& gs = world();
    for (auto _ : state) {
        drawminimap(gs);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(drawoneminimap);

}  // namespace
