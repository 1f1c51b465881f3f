/*
 * Makes the world's cells, keeps the list of groups standing on each, and turns terrain codes into
 * classes, metal and display words. The list functions share the cell's cursor, a plain pointer
 * into the list: adding a group moves it to the new node, and cellremovegroup takes off whichever
 * node it points at. The terrain functions work from the code alone, so cell.terrain must be
 * written before setmetalamount or classifycell is called.
 */
#include "world/mapcell.h"

#include "world/seams.h"
#include "world/unitgroup.h"

worldmap makemap() {
    worldmap m = std::make_unique<levelgrid[]>(maplevels);
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c) initmapcell(m[l][r][c]);
    return m;
}

// Resets only the list, the cursor and the claim; terrain, metal and letters stay as they were.
// The cursor goes with the list, since its node has just been freed.
void initmapcell(mapcell& cell) {
    cell.grouplist.reset();
    cell.listcursor = nullptr;
    cell.claim = 0;
    cell.owner = noowner;
}

void freemapcell(mapcell& cell) {
    cell.grouplist.reset();
    cell.listcursor = nullptr;
}

// One subtraction leaves at most 100, so no later test applies: 314 gives 14. A shared bound falls
// to the lower range, so 300 gives 100, not 0.
int terrainbase(int16_t code) {
    int c = code;
    if (c >= 200 && c <= 300) c -= 200;
    if (c >= 300 && c <= 400) c -= 300;
    if (c >= 400 && c <= 500) c -= 400;
    if (c >= 500 && c <= 600) c -= 500;
    return c;
}

void setmetalamount(mapcell& cell) {
    cell.metal = 0;
    switch (terrainbase(cell.terrain)) {
        case 14: case 17: case 20: cell.metal = 300; break;
        case 15: case 18: case 21: cell.metal = 600; break;
        case 16: case 19: case 22: cell.metal = 900; break;
        default: break;
    }
}

bool cellhasgroups(const mapcell& cell) { return cell.grouplist != nullptr; }

unitgroup* cellcurrentgroup(mapcell& cell) {
    if (!cell.grouplist) return nullptr;
    // An unset cursor falls back to the head and is stored, so a removal that follows takes the
    // group returned here.
    if (!cell.listcursor) cell.listcursor = cell.grouplist.get();
    return cell.listcursor->group;
}

void celladdgroup(mapcell& cell, unitgroup* group) {
    auto node = std::make_unique<cellnode>();
    node->group = group;
    node->next = std::move(cell.grouplist);
    cell.grouplist = std::move(node);
    cell.listcursor = cell.grouplist.get();
}

void celladdgrouptail(mapcell& cell, unitgroup* group) {
    auto node = std::make_unique<cellnode>();
    node->group = group;
    // Kept because the move below empties node.
    cellnode* raw = node.get();
    if (!cell.grouplist) {
        cell.grouplist = std::move(node);
    } else {
        cellnode* t = cell.grouplist.get();
        while (t->next) t = t->next.get();
        t->next = std::move(node);
    }
    cell.listcursor = raw;
}

// Afterwards the cursor is on the new head if the head went (null when the list is now empty),
// else on the node before the removed one.
void cellremovegroup(mapcell& cell) {
    cellnode* target = cell.listcursor;
    if (!target || !cell.grouplist) return;
    // A group leaving the mine it worked alone releases it.
    if (cell.claim == 2 && !cell.grouplist->next) {
        cell.claim = 0;
        cell.owner = noowner;
    }
    if (cell.grouplist.get() == target) {
        std::unique_ptr<cellnode> old = std::move(cell.grouplist);
        cell.grouplist = std::move(old->next);
        cell.listcursor = cell.grouplist.get();
        return;
    }
    cellnode* prev = cell.grouplist.get();
    while (prev->next && prev->next.get() != target) prev = prev->next.get();
    if (!prev->next) return;  // the cursor was not on this list
    // The rest of the chain is moved out of old first, so that only the one node is freed with it.
    std::unique_ptr<cellnode> old = std::move(prev->next);
    prev->next = std::move(old->next);
    cell.listcursor = prev;
}

bool cellremovethisgroup(mapcell& cell, const unitgroup* group) {
    for (cellnode* n = cell.grouplist.get(); n; n = n->next.get()) {
        if (n->group == group) {
            cell.listcursor = n;
            cellremovegroup(cell);
            return true;
        }
    }
    return false;
}

bool cellisopen(int16_t code) {
    if (code == 0 || (code >= 2 && code <= 5)) return false;
    if (code >= 14 && code <= 22) return false;
    if (code >= 200 && code <= 600) return false;
    return true;
}

bool cellisrock(int16_t code) {
    return code == 0 || (code >= 2 && code <= 5) || (code >= 200 && code <= 600);
}

bool cellisfood(int16_t code) { return code >= 11 && code <= 13; }

bool cellisore(int16_t code) {
    return (code >= 14 && code <= 22) || (code >= 914 && code <= 922);
}

// Tile of spr\tile.spr by code mod 100; -1 for codes that have none (their
// whole display word is 15). Floor's 100 means "no tile": the floor pattern.
static int terraintile(int base) {
    static const int8_t tiles[26] = {19, 100, 22, 23, 21, 20, -1, -1, -1, -1, -1, 2, 1, 0,
                                     10, 7,   4,  9,  6,  3,  11, 8,  5,  12, 13, 14};
    return base >= 0 && base < 26 ? (tiles[base] == 100 ? 100 : tiles[base]) : -1;
}

int16_t terraindisplay(int16_t code) {
    // Code 215 has base 15 and tile 7, giving 0x107; buried ore 15 gives 0x1007, and the opened
    // site 915 plain 7.
    int base = code % 100;
    if (base < 0) base += 100;
    int tile = terraintile(base);
    if (tile < 0) return 15;
    int word = tile;
    // One overlay bit at most: a wall shape, or buried ore.
    if (code >= 201 && code <= 299) word |= 0x100;
    else if (code >= 300 && code <= 399) word |= 0x200;
    else if (code >= 400 && code <= 499) word |= 0x400;
    else if (code >= 500 && code <= 599) word |= 0x800;
    else if (code >= 14 && code <= 22) word |= 0x1000;
    return static_cast<int16_t>(word);
}

void classifycell(mapcell& cell) {
    cell.display = terraindisplay(cell.terrain);
    // Without a seam the old map colour stays.
    if (worldseams.terraincolour) cell.mapcolour = worldseams.terraincolour(cell);
}

// Rows grow downward: '7' from row 3, column 3 gives row 2, column 2. Nothing is clamped, so the
// result needs a range check before it indexes the map.
void stepby(char step, int& level, int& row, int& col) {
    switch (step) {
    case '1': --col, ++row; break;
    case '2': ++row; break;
    case '3': ++col, ++row; break;
    case '4': --col; break;
    case '6': ++col; break;
    case '7': --col, --row; break;
    case '8': --row; break;
    case '9': ++col, --row; break;
    case 'd': ++level; break;
    case 'u': --level; break;
    default: break;
    }
}
