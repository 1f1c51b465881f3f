/*
 * Builds, changes, removes and draws unit groups. creategroup makes a group with one member for
 * the current player, hangs it in that player's list and on its cell, and tells the computer
 * players; deletegroup takes it out of the list and frees it. Ownership runs from list node to
 * group to member chain, while tails, cursors and cells hold plain pointers that must be kept in
 * step. Drawing looks at the first member only.
 */
#include "world/unitgroup.h"

#include <cstring>

#include "platform/unitfigure.h"
#include "world/gamestate.h"

// Leaves id, position, owner, role and moves alone; creategroup fills in those it needs.
void initgroup(unitgroup& g) {
    g.firstmember.reset();
    g.lastmember = nullptr;
    g.membercursor = nullptr;
    g.orderstring.reset();
    g.orderlength = 0;
    g.task = 0;
    for (auto& s : g.seenby) s = 'n';
    g.visibility = 'v';
    g.work = 'c';
    g.digflag = 0;
    g.aihandled = 0;
    g.facing = '4';
}

void freegroup(unitgroup& g) {
    g.orderstring.reset();
    g.orderlength = 0;
    g.firstmember.reset();
    g.lastmember = nullptr;
    g.membercursor = nullptr;
}

// Takes over the member, which must not be null. Anything still chained behind it is freed first,
// so exactly one member is added and lastmember stays the true end.
groupmember* appendmember(unitgroup& g, std::unique_ptr<groupmember> m) {
    groupmember* raw = m.get();
    raw->next.reset();
    if (!g.firstmember) {
        g.firstmember = std::move(m);
    } else {
        g.lastmember->next = std::move(m);
    }
    g.lastmember = raw;
    return raw;
}

bool removemember(unitgroup& g, groupmember* m) {
    if (!g.firstmember || !m) return false;
    groupmember* prev = nullptr;
    groupmember* cur = g.firstmember.get();
    while (cur && cur != m) {
        prev = cur;
        cur = cur->next.get();
    }
    if (!cur) return false;
    // Cursor and tail step back to the previous member before the unlinking, or to null if the
    // first one goes, so neither points at freed memory.
    if (g.membercursor == cur) g.membercursor = prev;
    if (g.lastmember == cur) g.lastmember = prev;
    if (!prev) {
        // The member is held in old while its successor moves up; otherwise freeing it would take
        // the rest of the chain along.
        std::unique_ptr<groupmember> old = std::move(g.firstmember);
        g.firstmember = std::move(old->next);
    } else {
        std::unique_ptr<groupmember> old = std::move(prev->next);
        prev->next = std::move(old->next);
    }
    return true;
}

int countmembers(const unitgroup& g) {
    int n = 0;
    for (const groupmember* m = g.firstmember.get(); m; m = m->next.get()) ++n;
    return n;
}

void setorders(unitgroup& g, const char* text, int length) {
    if (length <= 0 || !text) {
        clearorders(g);
        return;
    }
    // The length is kept in one byte. The buffer has one more for the closing zero, and text must
    // not point into the group's own order string, which is released before the copy.
    if (length > 255) length = 255;
    g.orderstring = std::make_unique<char[]>(static_cast<size_t>(length) + 1);
    std::memcpy(g.orderstring.get(), text, static_cast<size_t>(length));
    g.orderstring[length] = 0;
    g.orderlength = static_cast<uint8_t>(length);
}

void setminingorder(unitgroup& g) {
    g.orderstring = std::make_unique<char[]>(2);
    g.orderstring[0] = 'm';
    g.orderstring[1] = 0;
    g.orderlength = 0;
}

void clearorders(unitgroup& g) {
    g.orderstring.reset();
    g.orderlength = 0;
}

namespace {

// One slot's value/flag rule: a flag of 0 replaces, anything else adds.
void applymoves(uint8_t& moves, const itemstat& it) {
    uint8_t v = static_cast<uint8_t>(it.moves & 0xFF);
    moves = it.movesadd ? static_cast<uint8_t>(moves + v) : v;
}

}  // namespace

unitgroup* creategroup(gamestate& gs, int level, int row, int col, uint32_t design, int upkeep) {
    int p = gs.curplayer;
    if (worldseams.revealaround) worldseams.revealaround(gs, level, row, col);

    owned<unitgroup> made = makeowned<unitgroup>();
    unitgroup* g = made.get();
    initgroup(*g);
    // One more than the id of the last group in the list, or 0 for an empty list: after ids 0, 3
    // and 7 comes 8. This needs the tail to be right, which deletegroup sees to.
    g->id = gs.grouphead[p] ? gs.grouptail[p]->object->id + 1 : 0;
    groupnode* node = appendnode(gs.grouphead[p], gs.grouptail[p], gs.groupcursor[p], std::move(made));
    ++gs.groupedits;
    gs.grouporders[p].append(node, gs.groupedits - 1, gs.groupedits);

    g->col = static_cast<uint8_t>(col);
    g->row = static_cast<uint8_t>(row);
    g->level = static_cast<uint8_t>(level);
    g->owner = static_cast<uint8_t>(p);

    auto m = std::make_unique<groupmember>();
    m->body = static_cast<uint8_t>(design & 0xFF);
    m->item1 = static_cast<uint8_t>(design >> 8 & 0xFF);
    m->item2 = static_cast<uint8_t>(design >> 16 & 0xFF);
    m->item3 = static_cast<uint8_t>(design >> 24 & 0xFF);
    m->upkeep = static_cast<int16_t>(upkeep);

    const itemstat* items = gs.itemtable.get();
    uint8_t moves = 0;
    int16_t hp = 0;
    if (items) {
        // A body number outside the table takes its values from item 0, though the member keeps
        // the number it was given.
        const itemstat& body = items[m->body < itemcount ? m->body : 0];
        moves = m->body > 10 ? 0 : static_cast<uint8_t>(body.moves & 0xFF);
        hp = body.hp;
        // Item 0 means an empty slot. The slots are applied in order, because a replacing item
        // wipes out what came before: on 2 moves, an item of 6 gives 6 when it replaces and 8 when
        // it adds.
        if (m->item1 && m->item1 < itemcount) {
            const itemstat& it = items[m->item1];
            applymoves(moves, it);
            hp = it.hpadd ? static_cast<int16_t>(hp + it.hp) : it.hp;
        }
        // The second item changes the moves but not the hit points.
        if (m->item2 && m->item2 < itemcount) applymoves(moves, items[m->item2]);
        if (m->item3 && m->item3 < itemcount) {
            const itemstat& it = items[m->item3];
            applymoves(moves, it);
            hp = static_cast<int16_t>(hp + it.hp);  // a mount always adds
        }
    }
    g->moves = moves;
    m->hp = hp;
    m->moves = moves;
    appendmember(*g, std::move(m));

    celladdgroup(gs.map[level][row][col], g);

    if (aiplayer* own = computerof(gs, p); own && worldseams.aimarkzoneseen)
        worldseams.aimarkzoneseen(*own, level, row, col);
    // The owner's computer marks the cell as seen, while all computer players, the owner included,
    // mark the movement.
    for (int q = 0; q < gs.nplayers; ++q) {
        aiplayer* ai = computerof(gs, q);
        if (ai && worldseams.aimarkzonemoved) worldseams.aimarkzonemoved(*ai, level, row, col);
    }
    if (iscomputer(gs, p)) {
        g->task = 10000;
        g->role = 10001;
    } else {
        g->task = 0;
    }
    return g;
}

void deletegroup(gamestate& gs, unitgroup* g, int p) {
    auto& head = gs.grouphead[p];
    auto& tail = gs.grouptail[p];
    auto& cursor = gs.groupcursor[p];
    if (!head || !g) return;
    const uint32_t was = gs.groupedits++;
    // Cleared before the group is freed, so the selection does not outlive it. The cell's node is
    // not touched here and must not be followed to the group afterwards.
    if (gs.selgroup == g) gs.selgroup = nullptr;
    cursor = head.get();
    if (head->object.get() == g) {
        if (!head->next) {
            head.reset();
            tail = cursor = nullptr;
        } else {
            std::unique_ptr<groupnode> old = std::move(head);
            head = std::move(old->next);
            cursor = head.get();
        }
        return;
    }
    size_t at = 0;
    // Asks the order index for the node in front of the group, using the edit count from before
    // this change. Without an answer the list is walked from its head.
    groupnode* before = gs.grouporders[p].before(gs, p, was, g, at);
    if (before) {
        cursor = before;
    } else {
        while (cursor->next && cursor->next->object.get() != g) cursor = cursor->next.get();
        if (!cursor->next) return;  // not in this player's list
    }
    std::unique_ptr<groupnode> old = std::move(cursor->next);
    cursor->next = std::move(old->next);
    if (before) gs.grouporders[p].erase(at, gs.groupedits);
    // The cursor ends on the group that followed the removed one, or on the new tail if the last
    // one went.
    if (!cursor->next) {
        tail = cursor;
    } else {
        cursor = cursor->next.get();
    }
}

groupfigure groupfigurefor(const unitgroup& g, uint32_t flags) {
    // 200 stands for an empty slot, so a group without members gives a figure with nothing in it.
    groupfigure f{200, 200, 200, 200, flags};
    const groupmember* m = g.firstmember.get();
    if (!m) return f;
    if (g.visibility == 'i') f.flags |= 0x100;
    auto slot = [](int item) { return item ? item : 200; };
    if (isengineer(m->item1)) {
        // Engineers have three figures per facing, one for each k. Facings '4' and '5' share a
        // set, and an unknown facing uses that of '1'. Item 42 facing '6' gives 1 + 3 * 4 = 13, so
        // item1 becomes 313.
        int k = m->item1 == 22 ? 0 : m->item1 == 42 ? 1 : 2;
        int fc = g.facing;
        int n = k;
        if (fc >= '1' && fc <= '4') n = k + 3 * (fc - '1');
        else if (fc >= '5' && fc <= '9') n = k + 3 * (fc - '2');
        else if (fc == 'd') n = k + 24;
        else if (fc == 'u') n = k + 27;
        f.body = 200;
        f.item1 = 300 + n;
        return f;
    }
    // Such an item is the whole figure: body and other slots stay at 200, and the extra flag goes
    // along to drawfigure.
    if (isdrawnalone(m->item1)) {
        f.item1 = m->item1;
        f.flags |= 0x10000000u;
        return f;
    }
    f.body = m->body;
    f.item1 = slot(m->item1);
    f.item2 = slot(m->item2);
    f.item3 = slot(m->item3);
    return f;
}

void drawgroup(const unitgroup& g, int x, int y, uint32_t flags) {
    if (!g.firstmember) return;
    groupfigure f = groupfigurefor(g, flags);
    drawfigure(f.body, f.item1, f.item2, f.item3, x, y, f.flags);
}
