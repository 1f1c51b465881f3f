// The nodes of a player's group list in order, beside their groups, and the
// groups in a hash table. A late game lists thousands of groups: unlinking one needs
// the node before it, and a turn asks after each group several times
// whether it is still listed. This answers both without walking the list.
// It stands while the
// game's count of list edits (`groupedits`) is the one it was made or kept
// at: creating a group and deleting one keep it, any other change of the
// lists has it made again from the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct gamestate;
struct unitgroup;
template <class T>
struct listnode;

struct grouporder {
    // Whether the group is in player p's list (it may be gone: it is only
    // compared).
    bool has(const gamestate& gs, int p, const unitgroup* g);
    // The node before the group's, with the group's place in the order; null
    // when it is the head's, is not listed, or the order no longer matches
    // the list there (the caller then walks the list).
    listnode<unitgroup>* before(const gamestate& gs, int p, uint32_t edits, const unitgroup* g, std::size_t& at);
    // After the group at `at` was unlinked, the list's edits now `edits`.
    void erase(std::size_t at, uint32_t edits);
    // After a node was added at the tail, the edits `was` before it.
    void append(listnode<unitgroup>* node, uint32_t was, uint32_t edits);

private:
    void make(const gamestate& gs, int p, uint32_t edits);
    // Open addressing: an empty slot is null, a group's slot emptied by an
    // erase holds `gone` until the table is made again.
    void maketable();
    void insert(const unitgroup* g);
    std::size_t slot(const unitgroup* g) const;
    std::vector<const unitgroup*> groups, table;
    std::size_t used = 0;  // slots not null
    std::vector<listnode<unitgroup>*> nodes;
    uint32_t stamp = 0;
    bool valid = false;
};
