// A small world for the map view's tests: the display in its mode, a game
// state with two players (a human and a second human or a computer) on a
// hand-made level of rock and floor, and sprite sets of solid colours so
// that pixel checks depend on the drawing rules only.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/drawing.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sprite.h"
#include "platform/timer.h"
#include "platform/unitfigure.h"
#include "shell/cellanim.h"
#include "shell/floorgrid.h"
#include "shell/mapsprites.h"
#include "shell/mapview.h"
#include "shell/minimap.h"
#include "platform/mousestate.h"
#include "shell/terrainclass.h"
#include "world/gamestate.h"

namespace mapviewtest {

// A frame of w x h in one colour (offsets 0).
inline spriteframe solidframe(int w, int h, uint8_t colour) {
    spriteframe f;
    f.w = uint8_t(w), f.h = uint8_t(h);
    for (int r = 0; r < h; ++r) {
        f.data.insert(f.data.end(), {spritecopy, uint8_t(w)});
        f.data.insert(f.data.end(), size_t(w), colour);
        f.data.push_back(spriteend);
    }
    return f;
}

// Tiles: frame i is a 20 x 20 square of colour 20 + i at (8,8) of the
// cell; floors: variant v fills the cell in colour 60 + v.
inline void solidmapsprites() {
    tilesprites.clear();
    for (int i = 0; i < 27; ++i) {
        spriteframe f = solidframe(20, 20, uint8_t(20 + i));
        f.x = 8, f.y = 8;
        tilesprites.push_back(f);
    }
    tex7sprites.clear();
    for (int v = 0; v < 20; ++v) tex7sprites.push_back(solidframe(36, 36, uint8_t(60 + v)));
    directsprites.clear();
    for (int d = 0; d < 10; ++d) directsprites.push_back(solidframe(10, 10, uint8_t(100 + d)));
}

inline uint64_t fnv(const std::vector<uint8_t>& b) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t v : b) h = (h ^ v) * 1099511628211ull;
    return h;
}

inline std::vector<uint8_t> screenarea(int x0, int y0, int x1, int y1) {
    std::vector<uint8_t> b(size_t((x1 - x0) * (y1 - y0)));
    grabrect(b.data(), x0, y0, x1, y1);
    return b;
}

inline uint8_t screenpixel(int x, int y) { return activepage()[y * 640 + x]; }

// Two human players (races 2 and 5) and the extra side on open floor that
// both see everywhere, the first to move.
inline void twohumansonfloor(gamestate& g) {
    makeplayers(g, 2);
    for (int i = 0; i < 2; ++i) {
        g.players[i].human = 1;
        setupplayer(g.players[i], i == 0 ? 2 : 5, false);
    }
    setupplayer(g.players[2], 8, false);
    g.curplayer = 0;
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c) {
                mapcell& cell = g.map[l][r][c];
                cell.terrain = 1;
                cell.owner = noowner;
                classifymapcell(cell);
                for (int p = 0; p < 5; ++p) cell.known[p] = 'c';
            }
}

class fixture : public ::testing::Test {
protected:
    mousestate mouse;
    std::unique_ptr<gamestate> gs;

    void SetUp() override {
        machine::resetfortest();
        resettimersfortest();
        resetdisplayfortest();
        resetdrawingfortest();
        resetscreenfortest();
        resetspritesfortest();
        resetmapviewfortest();
        resetminimapsfortest();
        resetterraincolours();
        detectvbe(0);
        ASSERT_EQ(setvbemode(0x101), 1);
        clearpages();
        retraceoff = 1;
        gs = std::make_unique<gamestate>();
        initgamestate(*gs, &mouse);
        // The forged game palette, whatever an earlier test left.
        std::vector<spriteframe> palettesource;
        ASSERT_TRUE(loadsprites("spr\\tile.spr", palettesource));
        solidmapsprites();
        figuresprites.clear();
        makeplayers(*gs, 2);
        for (int i = 0; i < 2; ++i) {
            gs->players[i].human = 1;
            setupplayer(gs->players[i], i == 0 ? 2 : 5, false);  // berg, tarchon
        }
        setupplayer(gs->players[2], 8, false);
        gs->singlehuman = 0;
        gs->curplayer = 0;
        // Rock everywhere, a floor cross through (37,37) and farmland at
        // (10,10); player 0 knows the upper-left quarter ('c'), remembers
        // the next band ('m'), the rest never seen.
        for (int l = 0; l < maplevels; ++l)
            for (int r = 0; r < maprows; ++r)
                for (int c = 0; c < mapcols; ++c) {
                    mapcell& cell = gs->map[l][r][c];
                    cell.terrain = (r == 37 || c == 37 || r == 5) ? 1 : 0;
                    if (r == 10 && c == 10) cell.terrain = 13;
                    if (r == 20 && c == 20) cell.terrain = 217;
                    classifymapcell(cell);
                    for (int p = 0; p < 5; ++p) cell.known[p] = 'n';
                    cell.known[0] = (r < 40 && c < 40) ? 'c' : (r < 50 && c < 50) ? 'm' : 'n';
                    cell.known[1] = 'c';
                }
        for (int l = 0; l < maplevels; ++l) gs->floorseed[l] = 1000 + l;
    }

    void TearDown() override {
        gs->selgroup = nullptr;
        freegamestate(*gs);
        gs.reset();
        resetmapviewfortest();
        resetminimapsfortest();
        resetterraincolours();
    }

    void view(int col, int row, int level = 0) {
        gs->viewcol = int16_t(col);
        gs->viewrow = int16_t(row);
        gs->viewlevel = int16_t(level);
    }
};

}  // namespace mapviewtest
