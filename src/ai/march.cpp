#include "ai/march.h"

#include "ai/aiplayer.h"
#include "world/unitgroup.h"

int aienemynear(aiplayer& ai, int level, int row, int col) {
    for (int r = row - 5; r <= row + 5; ++r)
        for (int c = col - 5; c <= col + 5; ++c) {
            if (r < 0 || r >= maprows || c < 0 || c >= mapcols) continue;
            const mapcell& cell = aicell(ai, level, r, c);
            if (!cell.grouplist) continue;
            const int owner = cell.grouplist->group->owner;
            if (owner != ai.selfindex && owner != ai.playercount) return 1;
        }
    return 0;
}

// Still to come: no flight, no spells on the march.
int aifleeenemy(aiplayer&, gamestate&, unitgroup&, int) { return 0; }
void aitunnel(aiplayer&, gamestate&, int, int, int) {}
void aicasteye(aiplayer&, gamestate&, int, int, int) {}
void aibanish(aiplayer&, gamestate&, int, int, int) {}
