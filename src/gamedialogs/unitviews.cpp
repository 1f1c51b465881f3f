/*
 * Runs two full-screen lists of the units in the viewed cell: one where units can be marked and
 * disbanded, and one that only shows them. Both collect pointers to the cell's members, stamp the
 * same panel at one tile after another and then loop on keys and mouse. Since a single panel
 * object serves all the cards and buttons, it must be moved into place before anything is drawn or
 * hit-tested. In the own view the toggles follow the order of the listed units, and only leaving
 * by the bottom button turns them into refunds and removals.
 */
#include "gamedialogs/unitviews.h"

#include <algorithm>

#include "gamedialogs/figurepicture.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/picbuf.h"
#include "platform/screen.h"
#include "platform/sprite.h"
#include "rules/workforce.h"
#include "toolkit/runloop.h"
#include "world/gamestate.h"

namespace {

// Null stands for no game, no map or a place off the map; the listing functions then list nothing.
mapcell* viewedcell(gamestate* gs) {
    if (!gs || !gs->map || !onmap(gs->stackviewlevel, gs->stackviewrow, gs->stackviewcol)) return nullptr;
    return &cellat(*gs, gs->stackviewlevel, gs->stackviewrow, gs->stackviewcol);
}

const itemstat* itemsof(const gamestate* gs) { return gs && gs->itemtable ? gs->itemtable.get() : nullptr; }

// Positions run down the first column, then the second: position 7 is column 1, row 2.
int tilecolumn(int p) { return p <= 4 ? 0 : 1; }
int tilerow(int p) { return p <= 4 ? p : p - 5; }

// The card stamped where the panel stands, the unit's figure in its frame.
void stampcard(tilepanel& t, const groupmember& m, uint32_t flags) {
    drawdialog(t);
    if (!t.pictures.empty()) putfigureimage(t, t.pictures[0].placeimage, lookof(m), 8, 2, flags);
}

void writerow(tilepanel& t, const viewrow& r, bool own) {
    // Main item and crew both go to label 0. They do not collide, because workoutrow names at most
    // one of them and the empty one is skipped.
    const std::array<std::string, 10> texts = rowtexts(r, own);
    liftcursor();
    pickfont(1);
    for (size_t i = 0; i < texts.size(); ++i) {
        const size_t label = size_t(rowtextlabel[i]);
        if (i < 4 && texts[i].empty()) continue;  // an absent item leaves the card's label
        if (label < t.labels.size()) writelabel(t.labels[label], texts[i].c_str());
    }
    dropcursor();
}

// One of the card's buttons, shown with the card at a screen place: drawn
// down while held, true when let go over it.
struct heldbutton {
    bool armed = false;
};

// Meant to be called on each pass with the same heldbutton, which remembers the press between
// calls. Holding over the button draws it down, letting go there reports true, and sliding off
// raises it without a result. The panel is left at x, y, so callers must move it again before
// drawing a card.
bool pollbutton(tilepanel& t, int index, int32_t x, int32_t y, heldbutton& h, const mousestate& m) {
    if (index < 0 || size_t(index) >= t.buttons.size()) return false;
    movedialog(t, x, y);
    button& b = t.buttons[size_t(index)];
    const bool over = hitbutton(b, m.x, m.y);
    if (over && m.left) {
        if (!h.armed) pressbutton(b);
        h.armed = true;
    } else if (over && h.armed) {
        h.armed = false;
        releasebutton(b);
        return true;
    } else if (h.armed) {
        h.armed = false;
        releasebutton(b);
    }
    return false;
}

void showbuttonat(tilepanel& t, int index, int32_t x, int32_t y, bool down) {
    if (index < 0 || size_t(index) >= t.buttons.size()) return;
    movedialog(t, x, y);
    if (down) pressbutton(t.buttons[size_t(index)]);
    else releasebutton(t.buttons[size_t(index)]);
}

constexpr int32_t allx = 548, ally = 20, bottomx = 560, bottomy = 418;

}  // namespace

void makeownview(ownview& v) { maketilepanel(v); }

void initownview(ownview& v, const char* layout, int32_t w, int32_t h, int32_t x, int32_t y, mousestate* mouse,
                 gamestate* gs) {
    inittilepanel(v, layout, w, h, x, y, mouse);
    v.gs = gs;
    // One row per possible position, so a listed position is a valid index.
    v.rowtable.assign(viewunits, viewrow{});
    v.disbanded = 0;
    loadsprites("spr\\ownvsp.spr", v.ticks);
}

void freeownview(ownview& v) {
    v.rowtable.clear();
    freesprites(v.ticks);
    freetilepanel(v);
}

// The first ten units of the cell (computer creatures may pass ten).
void listownview(ownview& v) {
    // The pointers belong to the groups and hold only as long as no member is removed.
    v.units.clear();
    v.cell = viewedcell(v.gs);
    if (v.cell)
        for (cellnode* c = v.cell->grouplist.get(); c; c = c->next.get())
            for (groupmember* m = c->group ? c->group->firstmember.get() : nullptr; m && v.units.size() < viewunits;
                 m = m->next.get())
                v.units.push_back(m);
    v.unitcount = int16_t(v.units.size());
}

void fillownviewrow(ownview& v, int p) {
    if (p < 0 || p >= int(v.units.size())) return;
    const groupmember& m = *v.units[size_t(p)];
    const int race = v.gs && v.gs->players ? v.gs->players[v.gs->curplayer].race : 0;
    stampcard(v, m, uint32_t(race));
    const uint8_t look[4] = {m.body, m.item1, m.item2, m.item3};
    const int d = v.gs ? highestmagiclevel(*v.gs, v.gs->curplayer) : 0;
    // The member's present hit points and moves go in beside the full values worked out from body
    // and items.
    v.rowtable[size_t(p)] = workoutrow(look, m.hp, m.moves, itemsof(v.gs), d);
    writerow(v, v.rowtable[size_t(p)], true);
}

// Works at the panel's present place, so movetotile must come first. The card is read back from
// the screen, ticked in memory and written again, which keeps its figure and texts.
void markownviewrow(ownview& v) {
    if (v.ticks.empty() || v.width <= 0 || v.height <= 0) return;
    std::vector<uint8_t> card(size_t(v.width) * size_t(v.height));
    // The cursor is lifted before the grab, or its picture would be copied into the card.
    liftcursor();
    grabrect(card.data(), v.x, v.y, v.x + v.width, v.y + v.height);
    const spriteframe& tick = v.ticks[0];
    blitsprite(tick.data.data(), tick.w, tick.h, card.data(), 50, 4, v.width, v.height);
    blitrect(card.data(), v.width, v.height, v.x, v.y);
    dropcursor();
}

void disbandrefund(const groupmember& m, const itemstat* items, int32_t& bronze, int32_t& iron, int32_t& mithril) {
    if (!items) return;
    auto cost = [&](int n, int16_t itemstat::*metal) { return items[n > 0 && n < itemcount ? n : 0].*metal; };
    for (auto [metal, stock] : {std::pair{&itemstat::bronzecost, &bronze}, std::pair{&itemstat::ironcost, &iron},
                                std::pair{&itemstat::mithrilcost, &mithril}}) {
        // The body's own metal is not counted. The fraction is cut for each unit and metal: items
        // worth 10 with a stock of 5 give 7.5 + 5 = 12.5, stored as 12.
        const int sum = cost(m.item1, metal) + cost(m.item2, metal) + cost(m.item3, metal);
        *stock = int32_t(0.75f * float(sum) + float(*stock));
    }
}

void disbandselected(ownview& v) {
    v.disbanded = 0;
    gamestate* gs = v.gs;
    if (!gs || !gs->players || !v.cell) return;
    player& pl = gs->players[gs->curplayer];
    for (size_t p = 0; p < v.units.size(); ++p) {
        if (!v.toggles[p]) continue;
        v.disbanded = 1;
        disbandrefund(*v.units[p], itemsof(gs), pl.bronze, pl.iron, pl.mithril);
        // Hit points of 0 mark the unit for the pass below, which walks the groups because removal
        // needs the member's group.
        v.units[p]->hp = 0;
    }
    for (cellnode* c = v.cell->grouplist.get(); c; c = c->next.get()) {
        unitgroup* g = c->group;
        if (!g) continue;
        for (groupmember* m = g->firstmember.get(); m;) {
            // Taken before the removal, after which m can no longer be followed.
            groupmember* next = m->next.get();
            if (m->hp == 0) removemember(*g, m);
            m = next;
        }
        // A group moves as far as its slowest member: moves 3, 5 and 2 give 2. A group left
        // without members gets 100.
        int least = 100;
        for (const groupmember* m = g->firstmember.get(); m; m = m->next.get()) least = std::min<int>(least, m->moves);
        g->moves = uint8_t(least);
    }
    // Some of these pointers may now refer to removed members.
    v.units.clear();
}

// Draws all cards and buttons, then loops until Esc or the bottom button. The buttons come in
// pairs, so a state of 0 or 1 added to the first index picks the one to show and poll.
int32_t runownview(ownview& v) {
    listownview(v);
    for (int p = 0; p < v.unitcount; ++p) {
        movetotile(v, tilecolumn(p), tilerow(p));
        fillownviewrow(v, p);
    }
    std::fill(std::begin(v.toggles), std::end(v.toggles), uint8_t(0));
    v.allstate = v.actionstate = 0;
    showbuttonat(v, 0, allx, ally, false);
    showbuttonat(v, 4, bottomx, bottomy, false);
    endhiddendraw();
    mousestate none;
    // Without a mouse a local state takes its place, so the loop still runs and Esc still works.
    mousestate& m = v.mouse ? *v.mouse : none;
    // The held state belongs to a place on screen, not to a button index, since the index there
    // changes with the toggle.
    heldbutton all, bottom, rows[viewunits];
    auto setbottom = [&](uint8_t state) {
        v.actionstate = state;
        showbuttonat(v, 4 + state, bottomx, bottomy, false);
    };
    for (;;) {
        if (keywaiting() && getkey() == 27) {
            v.units.clear();
            return 27;
        }
        trackmouse();
        snapmouse(m);
        if (dialogidle.music) dialogidle.music();
        if (pollbutton(v, v.allstate, allx, ally, all, m)) {
            v.allstate = !v.allstate;
            for (int p = 0; p < v.unitcount; ++p) {
                v.toggles[p] = v.allstate;
                // The card is drawn anew before any tick, so a second tick is not laid over the
                // first and clearing removes the old one.
                movetotile(v, tilecolumn(p), tilerow(p));
                fillownviewrow(v, p);
                if (v.toggles[p]) markownviewrow(v);
                showbuttonat(v, 2 + v.toggles[p], v.x, v.y, false);
            }
            showbuttonat(v, v.allstate, allx, ally, false);
            setbottom(v.allstate);
        }
        int toggled = 0;
        // Toggles are 0 or 1, so the sum is the number of marked units.
        for (int p = 0; p < v.unitcount; ++p) toggled += v.toggles[p];
        // Once the last mark is gone, both shared buttons go back to their first state. The other
        // branch turns select-all on when the cards were all marked one by one; its unitcount test
        // keeps an empty cell, where 0 equals 0, out of it.
        if (toggled == 0 && v.actionstate == 1) {
            v.allstate = 0;
            showbuttonat(v, 0, allx, ally, false);
            setbottom(0);
        } else if (v.unitcount > 0 && toggled == v.unitcount && v.allstate == 0) {
            v.allstate = 1;
            showbuttonat(v, 1, allx, ally, false);
        }
        // Leaving with nothing marked also reaches disbandselected, which then gives no refund.
        if (pollbutton(v, 4 + v.actionstate, bottomx, bottomy, bottom, m)) break;
        for (int p = 0; p < v.unitcount; ++p) {
            if (!pollbutton(v, 2 + v.toggles[p], tilex(v, tilecolumn(p)), tiley(v, tilerow(p)), rows[p], m)) continue;
            v.toggles[p] = !v.toggles[p];
            movetotile(v, tilecolumn(p), tilerow(p));
            if (v.toggles[p]) {
                markownviewrow(v);
            } else {
                // A tick cannot be taken off by itself, so the whole card is drawn again, timed to
                // the retrace.
                syncretrace();
                fillownviewrow(v, p);
            }
            showbuttonat(v, 2 + v.toggles[p], v.x, v.y, false);
            // Set to 1 even when this click cleared the last mark; the count on the next pass puts
            // it back to 0.
            setbottom(1);
        }
        machine::idle();
    }
    disbandselected(v);
    return 0;
}

void makeenemyview(enemyview& v) { maketilepanel(v); }

void initenemyview(enemyview& v, const char* layout, int32_t w, int32_t h, int32_t x, int32_t y, mousestate* mouse,
                   gamestate* gs) {
    inittilepanel(v, layout, w, h, x, y, mouse);
    v.gs = gs;
    v.rowtable.assign(viewunits, viewrow{});
}

void freeenemyview(enemyview& v) {
    v.rowtable.clear();
    freetilepanel(v);
}

std::vector<const groupmember*> listenemyview(enemyview& v, int& race, int& d) {
    std::vector<const groupmember*> out;
    v.cell = viewedcell(v.gs);
    race = 0, d = 0;
    // A cell without groups: nothing listed, race 0, level 0.
    if (!v.cell || !v.cell->grouplist || !v.cell->grouplist->group) return out;
    // The first group's owner sets race and magic level for the whole list, even if that group is
    // itself left out below as 'i'.
    const int owner = v.cell->grouplist->group->owner;
    d = highestmagiclevel(*v.gs, owner);
    if (v.gs->players && owner <= v.gs->nplayers) race = v.gs->players[owner].race;
    for (cellnode* c = v.cell->grouplist.get(); c; c = c->next.get()) {
        const unitgroup* g = c->group;
        if (!g || !g->firstmember || g->visibility == 'i') continue;
        for (const groupmember* m = g->firstmember.get(); m && out.size() < viewunits; m = m->next.get())
            out.push_back(m);
    }
    v.unitcount = int16_t(out.size());
    return out;
}

void runenemyview(enemyview& v) {
    int race = 0, d = 0;
    const std::vector<const groupmember*> units = listenemyview(v, race, d);
    const itemstat* items = itemsof(v.gs);
    for (size_t p = 0; p < units.size(); ++p) {
        movetotile(v, tilecolumn(int(p)), tilerow(int(p)));
        const groupmember& m = *units[p];
        stampcard(v, m, uint32_t(race));
        const uint8_t look[4] = {m.body, m.item1, m.item2, m.item3};
        // The body's table values are passed instead of the member's own, so its present hit
        // points and moves stay out of the row.
        const int bodyn = m.body < itemcount ? m.body : 0;
        const int hp = items ? items[bodyn].hp : 0, moves = items ? items[bodyn].moves : 0;
        v.rowtable[p] = workoutrow(look, hp, moves, items, d);
    }
    for (size_t p = 0; p < units.size(); ++p) {
        movetotile(v, tilecolumn(int(p)), tilerow(int(p)));
        writerow(v, v.rowtable[p], false);
    }
    constexpr int32_t closex = 398, closey = 380;
    showbuttonat(v, 0, closex, closey, true);
    endhiddendraw();
    mousestate none;
    mousestate& m = v.mouse ? *v.mouse : none;
    // The button starts drawn down, as if held.
    heldbutton close;
    // Matches the drawing, so the next poll raises the button if the pointer is elsewhere, or
    // closes the view if the mouse button is up over it.
    close.armed = true;
    for (;;) {
        if (keywaiting()) {
            // Other keys are read and dropped, so they do not pile up in front of a closing key.
            const uint8_t k = getkey();
            if (k == 27 || k == 'c' || k == 'C') return;
        }
        trackmouse();
        snapmouse(m);
        if (dialogidle.music) dialogidle.music();
        if (pollbutton(v, 0, closex, closey, close, m)) return;
        machine::idle();
    }
}
