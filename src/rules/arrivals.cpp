// Shipments counting down and arriving, and where a new unit stands.
#include "rules/cellunits.h"
#include "rules/rulesseams.h"
#include "rules/shipments.h"
#include "rules/turnsteps.h"
#include "world/gamestate.h"

namespace {

// Ground on which a unit may be put aside. Only takesunit asks this; placeunit puts a unit on the
// destination itself without testing its ground.
bool arrivalground(int16_t t) {
    return t == terrainfloor || (t >= terrainpoorfood && t <= terrainrichfood) || t == terrainholeup ||
           t == terrainholedown;
}

// True only for a computer player whose seam is set and says yes, so without the seam no unit gets
// role 6666 here.
bool mustering(gamestate& gs, aiplayer* ai, int level, int row, int col) {
    return ai && rulesseams.aimusteringat && rulesseams.aimusteringat(gs, *ai, level, row, col);
}

// May the unit join this cell of the block around its destination?
bool takesunit(gamestate& gs, int level, int row, int col, bool digging, aiplayer* ai, bool muster) {
    // This must come first, as the coordinates index the map on the next line.
    if (!onmap(level, row, col)) return false;
    mapcell& cell = gs.map[level][row][col];
    if (!arrivalground(cell.terrain)) return false;
    // The first group speaks for the whole cell, for its owner here and for its role below.
    const unitgroup* first = cell.grouplist ? cell.grouplist->group : nullptr;
    if (first && first->owner != gs.curplayer) return false;
    const int units = countcellunits(gs, level, row, col);
    // A cell with 9 units takes a tenth. A digging unit needs an empty cell, and a cell it stands
    // on counts 10 or more, so it turns others away.
    if (units > 9 || (digging && units > 0)) return false;
    // A computer's unit joins an occupied cell only if the first group there has one of the two
    // roles placeunit gives, and a mustering one only beside 6666. An empty cell passes.
    if (ai && first) {
        if (first->role != 10001 && first->role != 6666) return false;
        if (muster && first->role != 6666) return false;
    }
    return true;
}

unitgroup* makeunit(gamestate& gs, int level, int row, int col, const groupmember& u) {
    return creategroup(gs, level, row, col, designword(u.body, u.item1, u.item2, u.item3), u.upkeep);
}

// Walks a player's shipment list once: each is counted down and, arrived
// or lost, taken out. arrive() is told whether the destination is still
// the player's city.
template <class S, class F>
void countdown(std::unique_ptr<listnode<S>>& head, listnode<S>*& tail, listnode<S>*& cursor, int p,
               gamestate& gs, F arrive) {
    // link is the owning pointer that leads to the current node, so the head is taken out the same
    // way as a later node.
    std::unique_ptr<listnode<S>>* link = &head;
    listnode<S>* prev = nullptr;
    while (*link) {
        S& s = *(*link)->object;
        // Counted down before the test: a shipment with 1 turn left arrives in this pass, one with
        // 2 stays with 1.
        --s.turnsleft;
        // When the city is no longer the player's, the shipment is dropped at once, whatever turns
        // it has left, and arrive is not called.
        const bool kept = iscityof(gs, p, s.destlevel, s.destrow, s.destcol);
        if (kept && s.turnsleft > 0) {
            prev = link->get();
            link = &(*link)->next;
            continue;
        }
        if (kept) arrive(s);
        // gone keeps the node alive until its next has been handed to link. link itself does not
        // move, so the following node is looked at next.
        std::unique_ptr<listnode<S>> gone = std::move(*link);
        *link = std::move(gone->next);
        // The last node went: the tail falls back to the one before it, or to null when the list
        // is now empty.
        if (!*link) tail = prev;
    }
    // Leaves the cursor on a live node or null, not on one freed above.
    cursor = tail;
}

}  // namespace

// Tries the destination first, then the block of nine cells around it row by row, and returns null
// when none has room. With 9 units there the new one becomes the tenth; with 10 it goes to a
// neighbouring cell.
unitgroup* placeunit(gamestate& gs, int level, int row, int col, const groupmember& u, aiplayer* ai) {
    const bool digging = isengineer(u.item1);
    const bool muster = mustering(gs, ai, level, row, col);
    const int here = countcellunits(gs, level, row, col);
    if (here <= 9 && (!digging || here == 0)) {
        unitgroup* g = makeunit(gs, level, row, col, u);
        if (muster) g->role = 6666;
        return g;
    }
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = col - 1; c <= col + 1; ++c) {
            if (!takesunit(gs, level, r, c, digging, ai, muster)) continue;
            unitgroup* g = makeunit(gs, level, r, c, u);
            // The role lets later units of a computer join this group, since takesunit turns them
            // away from other roles.
            if (!digging) g->role = muster ? 6666 : 10001;
            return g;
        }
    return nullptr;
}

void deliverpopshipments(gamestate& gs) {
    const int p = gs.curplayer;
    countdown(gs.popshiphead[p], gs.popshiptail[p], gs.popshipcursor[p], p, gs, [&](popshipment& s) {
        for (citynode* n = gs.cityhead[p].get(); n; n = n->next.get()) {
            city& c = *n->object;
            if (c.level == s.destlevel && c.row == s.destrow && c.col == s.destcol) {
                c.population += float(s.citizens);
                return;
            }
        }
    });
}

void deliverunitshipments(gamestate& gs) {
    const int p = gs.curplayer;
    aiplayer* ai = computerof(gs, p);
    countdown(gs.unitshiphead[p], gs.unitshiptail[p], gs.unitshipcursor[p], p, gs, [&](unitshipment& s) {
        // The result is not looked at: a unit that finds no room is gone with its shipment.
        placeunit(gs, s.destlevel, s.destrow, s.destcol, s.unit, ai);
    });
}
