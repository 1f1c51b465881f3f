// A small game for the spells' tests: a computer player and two humans on
// five levels of floor that everyone sees, with helpers to place groups and
// cities. The screen, keyboard and mouse run headless, so the pickers'
// loops can be driven by scripts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "magic/magicseams.h"
#include "magic/spelleffects.h"
#include "platform/fastrandom.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/mousestate.h"
#include "platform/videofixture.h"
#include "world/gamestate.h"
#include "world/random.h"

namespace magictest {

constexpr int computer = 0, caster = 1, watcher = 2;

class fixture : public ::testing::Test {
protected:
    mousestate mouse;
    std::unique_ptr<gamestate> gs;
    spelleffects fx;

    void SetUp() override {
        videotest::startup();
        resetkeyboardfortest();
        installkeyboard();
        fastseed = 0x1234;
        magicseams = magichooks{};
        gs = std::make_unique<gamestate>();
        initgamestate(*gs, &mouse);
        makeplayers(*gs, 3);
        for (int i = 0; i < 3; ++i) {
            gs->players[i].human = i == computer ? 0 : 1;
            setupplayer(gs->players[i], i + 2, false);
        }
        setupplayer(gs->players[3], 8, false);
        gs->singlehuman = 0;
        gs->showmoves = 1;
        gs->curplayer = caster;
        initspelleffects(fx, gs.get());
        gs->spells = &fx;
        for (int l = 0; l < maplevels; ++l)
            for (int r = 0; r < maprows; ++r)
                for (int c = 0; c < mapcols; ++c) {
                    mapcell& cell = gs->map[l][r][c];
                    cell.terrain = terrainfloor;
                    cell.metal = 0;
                    for (int p = 0; p < 5; ++p) cell.known[p] = 'c';
                }
    }

    void TearDown() override {
        gs->selgroup = nullptr;
        freegamestate(*gs);
        gs.reset();
        magicseams = magichooks{};
        removekeyboard();
    }

public:
    mapcell& cell(int l, int r, int c) { return gs->map[l][r][c]; }

    // A group of n members (body 0, nothing else) for a player.
    unitgroup* group(int owner, int l, int r, int c, int n = 1, int moves = 3) {
        int keep = gs->curplayer;
        gs->curplayer = int16_t(owner);
        unitgroup* g = creategroup(*gs, l, r, c, designword(owner + 2, 0, 0, 0), 0);
        for (int i = 1; i < n; ++i) {
            auto m = std::make_unique<groupmember>();
            m->body = uint8_t(owner + 2);
            appendmember(*g, std::move(m));
        }
        g->moves = uint8_t(moves);
        for (groupmember* m = g->firstmember.get(); m; m = m->next.get()) m->moves = uint8_t(moves);
        gs->curplayer = int16_t(keep);
        return g;
    }

    city* town(int owner, int l, int r, int c, bool fresh = false) {
        int keep = gs->curplayer;
        gs->curplayer = int16_t(owner);
        city* t = foundcity(*gs, l, r, c);
        t->newcity = fresh ? 1 : 0;
        gs->curplayer = int16_t(keep);
        return t;
    }
};

}  // namespace magictest
