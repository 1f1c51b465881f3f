// Unit groups and their members. A group stands on one cell, belongs to one
// player and owns its members and its order string; the player's list node
// owns the group, a cell's node only refers to it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/unitfigure.h"  // isengineer, isdrawnalone

struct gamestate;

struct groupmember {
    uint8_t body = 0;   // item number of the body; bodies 0-10 move by themselves
    uint8_t item1 = 0;  // main item (22, 42, 62: an engineer)
    uint8_t item2 = 0;  // armour
    uint8_t item3 = 0;  // mount
    int16_t upkeep = 0;
    int16_t hp = 0;
    uint8_t moves = 0;
    std::unique_ptr<groupmember> next;
    ~groupmember() {
        std::unique_ptr<groupmember> n = std::move(next);
        while (n) n = std::move(n->next);
    }
};

struct unitgroup {
    groupmember* membercursor = nullptr;
    std::unique_ptr<groupmember> firstmember;  // owns the member chain
    groupmember* lastmember = nullptr;
    int32_t task = 0;   // computer player's task code (10000 at creation)
    int32_t role = 0;   // computer player's role code (10001 at creation)
    int32_t id = 0;
    uint8_t col = 0, row = 0, level = 0;
    uint8_t owner = 0;
    std::unique_ptr<char[]> orderstring;  // none when there are no orders
    uint8_t orderlength = 0;
    uint8_t facing = '4';
    uint8_t work = 'c';
    uint8_t moves = 0;
    uint8_t visibility = 'v';  // 'v', 'i' invisible by a spell, 't' undetected this step
    uint8_t seenby[5] = {'n', 'n', 'n', 'n', 'n'};
    uint8_t digflag = 0;    // needs no orders this turn (the skip mark of the units panel)
    uint8_t aihandled = 0;  // dealt with this turn (the pass mark of the next-group key)
};

void initgroup(unitgroup& group);
void freegroup(unitgroup& group);

// Member helpers keep firstmember, lastmember and membercursor consistent.
groupmember* appendmember(unitgroup& group, std::unique_ptr<groupmember> member);
// Unlinks and frees the member; false when it is not in the group.
bool removemember(unitgroup& group, groupmember* member);
int countmembers(const unitgroup& group);
// The four bytes that name a member's figure.
inline unitlook lookof(const groupmember& m) { return {m.body, m.item1, m.item2, m.item3}; }

// Order string helpers (length kept in orderlength, at most 255).
void setorders(unitgroup& group, const char* text, int length);
void clearorders(unitgroup& group);
// The standing order of a group working the mine on its cell: "m" with a
// counted length of 0.
void setminingorder(unitgroup& group);

// Design word: body in the low byte, then item 1, item 2, item 3.
constexpr uint32_t designword(int body, int i1, int i2, int i3) {
    return uint32_t(body & 0xFF) | uint32_t(i1 & 0xFF) << 8 | uint32_t(i2 & 0xFF) << 16 |
           uint32_t(i3 & 0xFF) << 24;
}

unitgroup* creategroup(gamestate& gs, int level, int row, int col, uint32_t design, int upkeep);
void deletegroup(gamestate& gs, unitgroup* group, int player);

// The figure drawgroup draws (drawfigure of the unit figures): body, weapon
// slot (300 + f for a digging unit), armour, mount, each absent one 200.
struct groupfigure {
    int body, item1, item2, item3;
    uint32_t flags;
};
groupfigure groupfigurefor(const unitgroup& group, uint32_t flags);
void drawgroup(const unitgroup& group, int x, int y, uint32_t flags);

