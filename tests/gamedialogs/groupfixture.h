// A small game for the group dialogs' tests: two human players on an empty
// map with the forged item table, and groups made by hand.
#pragma once

#include <memory>

#include "world/gamestate.h"

namespace grouptest {

inline std::unique_ptr<gamestate> makegame(int players = 2) {
    auto gs = std::make_unique<gamestate>();
    initgamestate(*gs, nullptr);
    makeplayers(*gs, players);
    for (int i = 0; i < players; ++i) setupplayer(gs->players[i], i, false);
    setupplayer(gs->players[players], 8, false);
    gs->curplayer = 0;
    return gs;
}

// A group of the current player with one unit per design; each unit's hit
// points tag it (100 + its index) so tests can follow it.
inline unitgroup* makeunits(gamestate& gs, int level, int row, int col, std::initializer_list<uint32_t> designs,
                            int firsttag = 100) {
    unitgroup* g = nullptr;
    int tag = firsttag;
    for (uint32_t d : designs) {
        if (!g) {
            g = creategroup(gs, level, row, col, d, 1);
            g->firstmember->hp = int16_t(tag++);
            continue;
        }
        auto m = std::make_unique<groupmember>();
        m->body = uint8_t(d & 0xFF), m->item1 = uint8_t(d >> 8), m->item2 = uint8_t(d >> 16), m->item3 = uint8_t(d >> 24);
        m->hp = int16_t(tag++);
        m->moves = 5;
        appendmember(*g, std::move(m));
    }
    return g;
}

}  // namespace grouptest
