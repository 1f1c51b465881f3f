// Whether a group is still in its player's list. A late game lists
// thousands of groups and a turn asks after each of them several times, so
// the list is sorted once and searched, and sorted again only after a group
// joined or left a list (the game state's `groupedits`).
#pragma once

#include <cstdint>
#include <vector>

struct gamestate;
struct unitgroup;

struct listedgroups {
    bool has(const gamestate& gs, int p, const unitgroup* g);
    void forget() { valid = false; }

private:
    std::vector<const unitgroup*> sorted;
    uint32_t edits = 0;
    int player = -1;
    bool valid = false;
};
