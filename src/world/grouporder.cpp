/*
 * Keeps a snapshot of one player's group list: parallel vectors of groups and nodes in list order,
 * plus an open-addressed hash set of the group pointers. A stamp ties it to an edit count; has and
 * before rebuild it when the count differs, while erase and append carry it over an edit.
 */
#include "world/grouporder.h"

#include <algorithm>

#include "world/gamestate.h"

namespace {

// Marks an erased table cell. Probes must pass over it, because a null cell ends a search.
const unitgroup* const gone = reinterpret_cast<const unitgroup*>(alignof(unitgroup));

}  // namespace

std::size_t grouporder::slot(const unitgroup* g) const {
    const auto key = reinterpret_cast<std::uintptr_t>(g) >> 4;
    // The mask needs a table size that is a power of two.
    return std::size_t(key * 0x9E3779B97F4A7C15ull >> 20) & (table.size() - 1);
}

// Leaves the table at most a quarter full: 20 groups need 80 cells and get 128.
void grouporder::maketable() {
    std::size_t size = 64;
    while (size < 4 * groups.size()) size *= 2;
    table.assign(size, nullptr);
    used = 0;
    for (const unitgroup* g : groups) insert(g);
}

void grouporder::insert(const unitgroup* g) {
    std::size_t i = slot(g);
    while (table[i] && table[i] != gone) i = (i + 1) & (table.size() - 1);
    if (!table[i]) ++used;
    table[i] = g;
}

void grouporder::make(const gamestate& gs, int p, uint32_t edits) {
    groups.clear();
    nodes.clear();
    for (groupnode* n = gs.grouphead[p].get(); n; n = n->next.get()) {
        groups.push_back(n->object.get());
        nodes.push_back(n);
    }
    maketable();
    stamp = edits;
    valid = true;
}

bool grouporder::has(const gamestate& gs, int p, const unitgroup* g) {
    if (!valid || stamp != gs.groupedits) make(gs, p, gs.groupedits);
    for (std::size_t i = slot(g); table[i]; i = (i + 1) & (table.size() - 1))
        if (table[i] == g) return true;
    return false;
}

// Gives null for the first group, an unknown one, or links that no longer match the snapshot.
groupnode* grouporder::before(const gamestate& gs, int p, uint32_t edits, const unitgroup* g, std::size_t& at) {
    if (!valid || stamp != edits) make(gs, p, edits);
    const auto found = std::find(groups.begin(), groups.end(), g);
    if (found == groups.end() || found == groups.begin()) return nullptr;
    at = std::size_t(found - groups.begin());
    groupnode* prev = nodes[at - 1];
    if (prev->next.get() != nodes[at] || nodes[at]->object.get() != g) return nullptr;
    return prev;
}

// The probe has no end test, so the group must be in the table.
void grouporder::erase(std::size_t at, uint32_t edits) {
    std::size_t i = slot(groups[at]);
    while (table[i] != groups[at]) i = (i + 1) & (table.size() - 1);
    table[i] = gone;
    groups.erase(groups.begin() + std::ptrdiff_t(at));
    nodes.erase(nodes.begin() + std::ptrdiff_t(at));
    stamp = edits;
}

void grouporder::append(groupnode* node, uint32_t was, uint32_t edits) {
    // A stale snapshot is left alone; the next lookup rebuilds it.
    if (!valid || stamp != was) return;
    groups.push_back(node->object.get());
    nodes.push_back(node);
    // used also counts gone cells, so null cells remain to stop probes: with 64 cells, used = 32
    // forces a rebuild.
    if (2 * (used + 1) > table.size()) maketable();
    else insert(groups.back());
    stamp = edits;
}
