/*
 * Copies one player's list into a sorted array of addresses and searches that; g is never
 * dereferenced, and asking for another player rebuilds the copy.
 */
#include "world/listedgroups.h"

#include <algorithm>

#include "world/gamestate.h"

bool listedgroups::has(const gamestate& gs, int p, const unitgroup* g) {
    if (!valid || edits != gs.groupedits || player != p) {
        sorted.clear();
        for (const groupnode* n = gs.grouphead[p].get(); n; n = n->next.get()) sorted.push_back(n->object.get());
        std::sort(sorted.begin(), sorted.end());
        edits = gs.groupedits;
        player = p;
        valid = true;
    }
    return std::binary_search(sorted.begin(), sorted.end(), g);
}
