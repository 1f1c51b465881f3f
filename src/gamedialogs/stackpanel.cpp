/*
 * Shows the units of the selected group's cell in up to ten slots and lets the player merge, split
 * or pick groups there. runstackpanel takes a command or waits for a click, then hands over to
 * regroupstack, which rebuilds the cell's groups, or to pickstackslot, which only chooses another
 * one. Both leave their answer in resultgroup, from which the slots are listed again. Slots, the
 * regroup table and the picking all count units in one order: the selected group first, then the
 * other groups as the cell lists them.
 */
#include "gamedialogs/stackpanel.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "gamedialogs/figurepicture.h"
#include "platform/fatal.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/picbuf.h"
#include "platform/screen.h"
#include "rules/workforce.h"
#include "toolkit/fdgload.h"
#include "toolkit/runloop.h"
#include "world/gamestate.h"

void makestackpanel(stackpanel& p) {
    makedialog(p.base);
    p.regrouptable.assign(stackslots, regroupentry{});
}

void freestackpanel(stackpanel& p) {
    p.regrouptable.clear();
    freedialog(p.base);
}

void initstackpanel(stackpanel& p, const char* layout, mousestate* mouse, itemtableholder* items) {
    initdialog(p.base, layout, mouse);
    // The holder is kept, not the table, so itemsof finds whichever table it holds at the time of
    // use.
    p.itemtableref = items;
}

namespace {

// Does not return: a missing file ends in fatalopen, anything else in fatalexit, with exit code 0
// for notenough and 1 for the rest.
[[noreturn]] void loadfailed(const dialog& d, const fdgoutcome& o) {
    if (o.result == fdgresult::missingfile) fatalopen(o.text.c_str());
    fatalexit(fdgmessage(d, o).c_str(), o.result == fdgresult::notenough ? 0 : 1);
}

fdgoutcome readstacklayout(FILE* f, dialog& d) {
    std::vector<uint8_t> file;
    if (!readfdgbytes(f, file)) return {fdgresult::damaged, "unreadable"};
    fdgcursor c;
    c.data = file.data();
    c.size = file.size();
    // The counters give the number of images each part has; none is shared by the kinds that must
    // be empty.
    fdgcounter head, pics, buttons, labels, none;
    readfdghead(c, d, head);
    readfdglines(c, d);
    readfdgpictures(c, d, pics);
    readfdgbuttons(c, d, buttons);
    readfdgbars(c, d, none);
    readfdglabels(c, d, labels);
    readfdgtextbuttons(c, d, none);
    readfdglistboxes(c, d, none);
    if (c.ok() && (!d.bars.empty() || !d.textbuttons.empty() || !d.listboxes.empty() || !d.lines.empty()))
        c.fail("the units panel holds only pictures, buttons and labels");
    // Numbered background, buttons, pictures, labels.
    const int16_t b0 = int16_t(head.n), p0 = int16_t(b0 + buttons.n), l0 = int16_t(p0 + pics.n);
    for (button& b : d.buttons) b.normalimage += b0, b.pressedimage += b0, b.offimage += b0;
    for (picture& p : d.pictures) p.placeimage += p0, p.normalimage += p0, p.pressedimage += p0;
    for (textlabel& l : d.labels) l.backimage = int16_t(l.backimage + l0);
    // Ids count from 1, so a picture event's command - 1 is the slot.
    for (size_t i = 0; i < d.pictures.size(); ++i) d.pictures[i].id = int32_t(i + 1);
    fdgcounter all;
    all.n = l0 + labels.n;
    return finishfdg(f, c, d, all);
}

const itemstat* itemsof(const stackpanel& p) {
    return p.itemtableref && *p.itemtableref ? p.itemtableref->get() : nullptr;
}

// Puts a slot's image on the screen, with a unit's figure over it.
void drawslot(stackpanel& p, int slot, int16_t image, const groupmember* unit) {
    dialog& d = p.base;
    // Images are read from the layout file when drawn, so nothing is shown until it is open.
    if (slot >= int(d.pictures.size()) || !d.layoutfile || image < 0 || size_t(image) >= d.items.size()) return;
    if (unit) {
        putfigureimage(d, image, lookof(*unit), 0, 0, uint32_t(p.figureflags));
        return;
    }
    const finitem& it = d.items[size_t(image)];
    unpackfinitem(d.layoutfile, it, d.setbase);
    blitrect(picbuf, it.w, it.h, d.x + it.x, d.y + it.y);
}

// A cell may hold more units than the ten slots: the first ten are listed.
void relistcell(stackpanel& p, gamestate& gs, unitgroup& sel, int from) {
    if (!onmap(sel.level, sel.row, sel.col) || !gs.map) return;
    int slot = from;
    for (cellnode* n = cellat(gs, sel.level, sel.row, sel.col).grouplist.get(); n; n = n->next.get()) {
        if (!n->group || n->group == &sel) continue;
        for (groupmember* m = n->group->firstmember.get(); m && slot < stackslots; m = m->next.get())
            setstackslot(p, m, slot++, 0);
    }
}

}  // namespace

void loadstackpanel(stackpanel& p) {
    dialog& d = p.base;
    FILE* f = machine::dosopen(d.layoutname.c_str(), "rb");
    if (!f) fatalopen(d.layoutname.c_str());
    fdgoutcome o = readstacklayout(f, d);
    if (o.result != fdgresult::ok) {
        std::fclose(f);
        loadfailed(d, o);
    }
}

// Forgets the slots without asking for a redraw; clearstackslot is the one that also gets the
// empty slot drawn.
void clearstackpanel(stackpanel& p) {
    for (int i = 0; i < stackslots; ++i) {
        p.slotunit[i] = nullptr;
        p.slotredraw[i] = 0;
        p.slotselected[i] = 0;
        if (i < int(p.base.pictures.size())) p.base.pictures[size_t(i)].pressed = 0;
    }
}

// Only notes the change: drawstackpanel shows it later. The pointer is not owned, so it must not
// outlive the unit's group.
void setstackslot(stackpanel& p, groupmember* unit, int slot, uint8_t selected) {
    if (slot < 0 || slot >= stackslots) return;
    p.slotunit[slot] = unit;
    p.slotselected[slot] = selected;
    p.slotredraw[slot] = 1;
}

void clearstackslot(stackpanel& p, int slot) {
    if (slot < 0 || slot >= stackslots) return;
    p.slotunit[slot] = nullptr;
    p.slotredraw[slot] = 1;
}

void drawstackpanel(stackpanel& p) {
    liftcursor();
    for (int i = 0; i < stackslots; ++i) {
        if (!p.slotredraw[i] || i >= int(p.base.pictures.size())) continue;
        const picture& pic = p.base.pictures[size_t(i)];
        // The three pictures of a slot serve as its states: normalimage for a selected unit,
        // placeimage for one of another group, pressedimage for an empty slot.
        if (p.slotunit[i])
            drawslot(p, i, p.slotselected[i] ? pic.normalimage : pic.placeimage, p.slotunit[i]);
        else
            drawslot(p, i, pic.pressedimage, nullptr);
    }
    dropcursor();
    std::fill(std::begin(p.slotredraw), std::end(p.slotredraw), uint8_t(0));
}

void printstackpanel(stackpanel& p, int moves) {
    std::vector<textlabel>& labels = p.base.labels;
    cursoroff();
    pickfont(1);
    char text[16];
    if (!labels.empty()) {
        std::snprintf(text, sizeof text, "%d", moves);
        writelabel(labels[0], text);
    }
    // Label 0 belongs to the whole group, so slot i uses label i + 1. An empty slot gets a space
    // to wipe out its old number.
    for (int i = 0; i < stackslots && size_t(i + 1) < labels.size(); ++i) {
        if (p.slotunit[i]) std::snprintf(text, sizeof text, "%d", p.slotunit[i]->moves);
        else std::snprintf(text, sizeof text, " ");
        writelabel(labels[size_t(i + 1)], text);
    }
    cursoron();
}

void liststackslots(stackpanel& p, gamestate& gs, unitgroup& sel) {
    int slot = 0;
    for (groupmember* m = sel.firstmember.get(); m && slot < stackslots; m = m->next.get()) setstackslot(p, m, slot++, 1);
    relistcell(p, gs, sel, slot);
    drawstackpanel(p);
    printstackpanel(p, sel.moves);
}

// A main item of class 12 counts by w alone, 4w + 1, so 13 for w = 3. Otherwise the parts add up:
// body and mount with attack, ranged attack and defence, the main item without defence, armour
// with defence only. A body of 3, a main item of 3 and armour of 2 make 8.
int32_t unitstrength(const regroupentry& e, const itemstat* items, int w) {
    if (!items) return 0;
    // Item 0 means none, so a missing part adds nothing.
    auto item = [&](int n) -> const itemstat* { return n > 0 && n < itemcount ? &items[n] : nullptr; };
    const itemstat* main = item(e.look[1]);
    if (main && main->itemclass == 12) return int32_t(1.5f * float(w) + 2.5f * float(w) + 1.0f);
    const itemstat& body = items[e.look[0] < itemcount ? e.look[0] : 0];
    int32_t s = body.attack + body.rangedattack + body.defence;
    if (main) s += main->attack + main->rangedattack;
    if (const itemstat* mount = item(e.look[3])) s += mount->attack + mount->rangedattack + mount->defence;
    if (const itemstat* armour = item(e.look[2])) s += armour->defence;
    return s;
}

// In regroupstack 1 merges the whole cell, 2 splits it into single units, 3 to 5 leave the groups
// as they are. 0 means that the key is no command.
int32_t stackcommandforkey(uint8_t key) {
    switch (key) {
    case ' ': return 1;
    case 'h': case 'H': return 2;
    case 'j': case 'J': return 3;
    case 'k': case 'K': return 4;
    case 27: return 5;
    default: return 0;
    }
}

namespace {

// Draws the command's button pressed for a moment, as if clicked.
void flashbutton(dialog& d, int32_t command) {
    for (button& b : d.buttons) {
        if (b.id != command) continue;
        pressbutton(b);
        for (int i = 0; i < 10; ++i) syncretrace();
        releasebutton(b);
    }
}

// Copies everything a unit needs to be made anew, because its group is deleted before the
// rebuilding.
void collectgroup(std::vector<regroupentry>& table, const unitgroup& g, uint8_t key) {
    for (const groupmember* m = g.firstmember.get(); m; m = m->next.get()) {
        regroupentry e;
        e.look[0] = m->body, e.look[1] = m->item1, e.look[2] = m->item2, e.look[3] = m->item3;
        e.upkeep = m->upkeep;
        e.hp = m->hp;
        e.moves = m->moves;
        e.role = g.role;
        e.groupkey = key;
        std::copy(std::begin(g.seenby), std::end(g.seenby), e.letters);
        e.owner = g.owner;
        e.id = g.id;
        table.push_back(e);
    }
}

void addmember(unitgroup& g, const regroupentry& e) {
    auto m = std::make_unique<groupmember>();
    m->body = e.look[0], m->item1 = e.look[1], m->item2 = e.look[2], m->item3 = e.look[3];
    m->upkeep = e.upkeep;
    m->hp = e.hp;
    m->moves = e.moves;
    appendmember(g, std::move(m));
    // The first unit's letters replace the 't' set by rebuiltgroup. After that an 'n' or 'g'
    // becomes 'g' and stays so, while any other letter gives way to that of the unit added last.
    for (int i = 0; i < 5; ++i) g.seenby[i] = (g.seenby[i] == 'n' || g.seenby[i] == 'g') ? 'g' : e.letters[i];
}

owned<unitgroup> rebuiltgroup(const unitgroup& place, const regroupentry& e) {
    owned<unitgroup> g = makeowned<unitgroup>();
    initgroup(*g);
    g->col = place.col, g->row = place.row, g->level = place.level;
    g->visibility = 'v';
    for (uint8_t& l : g->seenby) l = 't';
    g->owner = uint8_t(e.owner);
    g->role = e.role;
    g->id = e.id;
    return g;
}

}  // namespace

// Rebuilds all groups of the cell from a table of its units: collect, change the group keys,
// delete the old groups, sort, build the new ones. Units with equal keys end up in one group, and
// key 0 is the selected one. Once that is done the old group pointers are dead, so callers must go
// on with resultgroup. Returns 99 when nothing is selected or for commands 3 to 5, otherwise 1.
int32_t regroupstack(stackpanel& p, gamestate& gs, int32_t command) {
    dialog& d = p.base;
    if (command) {
        d.eventkind = eventbutton;
        d.command = command;
        if (command >= 1 && command <= 5) flashbutton(d, command);
    }
    unitgroup* sel = gs.selgroup;
    p.resultgroup = sel;
    if (!sel) return 99;
    if (d.eventkind == eventbutton && (d.command == 3 || d.command == 4 || d.command == 5)) {
        if (d.command == 4) sel->digflag = 1;
        if (d.command != 5) clearorders(*sel);
        d.eventkind = eventnone;
        return 99;
    }
    if (!gs.map || !onmap(sel->level, sel->row, sel->col)) return 1;
    mapcell& cell = cellat(gs, sel->level, sel->row, sel->col);
    std::vector<regroupentry>& table = p.regrouptable;
    table.clear();
    collectgroup(table, *sel, 0);
    uint8_t key = 1;
    // Gathered before anything is deleted, since the cell's list is what leads to these groups.
    std::vector<unitgroup*> old{sel};
    for (cellnode* n = cell.grouplist.get(); n; n = n->next.get())
        if (n->group && n->group != sel) {
            collectgroup(table, *n->group, key++);
            old.push_back(n->group);
        }
    const size_t k = table.size();
    // A single unit can be neither merged nor split, so its group is kept untouched.
    if (k <= 1) {
        d.eventkind = eventnone;
        return 1;
    }
    if (d.eventkind == eventbutton && d.command == 1)
        for (regroupentry& e : table) e.groupkey = 0;
    if (d.eventkind == eventbutton && d.command == 2)
        for (size_t i = 0; i < k; ++i) table[i].groupkey = uint8_t(i);
    if (d.eventkind == eventpicture) {
        size_t u = size_t(d.command - 1);
        // A click moves one unit in or out of the selected group: a unit with key 2 gets 0 and
        // joins, one with key 0 gets 11 and leaves.
        if (u < k) table[u].groupkey = table[u].groupkey == 0 ? 11 : 0;
    }
    // Keeps the place, because sel is among the groups deleted next.
    unitgroup where;
    where.col = sel->col, where.row = sel->row, where.level = sel->level;
    const int p0 = gs.curplayer;
    for (unitgroup* g : old) deletegroup(gs, g, g->owner);
    // The cell's list and its cursor still refer to the deleted groups, so both start again from
    // nothing.
    cell.grouplist.reset();
    cell.listcursor = nullptr;

    // Strongest first; a position where nothing wins keeps its entry.
    const itemstat* items = itemsof(p);
    std::vector<int32_t> strength(k);
    for (size_t i = 0; i < k; ++i) strength[i] = unitstrength(table[i], items, highestmagiclevel(gs, table[i].owner));
    // A selection sort that moves strength along with the table, so that the indices keep
    // matching: 3, 7, 5 becomes 7, 3, 5 and then 7, 5, 3. On equal strength an entry with a higher
    // look[1] than the one at j goes first.
    for (size_t j = 0; j + 1 < k; ++j) {
        int32_t best = 0;
        size_t chosen = j;
        bool any = false;
        for (size_t l = j; l < k; ++l) {
            if (strength[l] > best) best = strength[l], chosen = l, any = true;
            if (strength[l] == best && table[l].look[1] > table[j].look[1]) chosen = l, any = true;
        }
        if (any && chosen != j) {
            std::swap(table[j], table[chosen]);
            std::swap(strength[j], strength[chosen]);
        }
    }

    // Owns the new groups until the player's list takes them over; the cell's nodes only point to
    // them.
    std::vector<owned<unitgroup>> made;
    unitgroup* keyzero = nullptr;
    for (size_t i = 0; i < k; ++i) {
        regroupentry& e = table[i];
        if (e.groupkey == 0) {
            if (!keyzero) {
                made.push_back(rebuiltgroup(where, e));
                keyzero = made.back().get();
                celladdgrouptail(cell, keyzero);
            }
            addmember(*keyzero, e);
            // Set again for each unit, so a merged group ends with the owner, role and id of its
            // last unit in sorted order.
            keyzero->owner = uint8_t(e.owner);
            keyzero->role = e.role;
            keyzero->id = e.id;
        } else if (!e.placed) {
            made.push_back(rebuiltgroup(where, e));
            unitgroup* g = made.back().get();
            celladdgrouptail(cell, g);
            // Takes in all later units with this key at once and marks them, so that they start no
            // second group when the outer loop reaches them. Earlier ones cannot exist, as they
            // would have taken this unit along.
            for (size_t l = i; l < k; ++l)
                if (table[l].groupkey == e.groupkey) {
                    addmember(*g, table[l]);
                    table[l].placed = 1;
                }
        }
    }
    d.eventkind = eventnone;
    // Handed to the player's list in the cell's order.
    for (cellnode* n = cell.grouplist.get(); n; n = n->next.get()) {
        for (owned<unitgroup>& o : made) {
            if (o.get() != n->group) continue;
            unitgroup& g = *o;
            clearorders(g);
            // A group moves only as far as its slowest unit: 4, 2 and 6 give 2.
            int least = 100;
            for (const groupmember* m = g.firstmember.get(); m; m = m->next.get()) least = std::min<int>(least, m->moves);
            g.moves = uint8_t(least);
            appendnode(gs.grouphead[p0], gs.grouptail[p0], gs.groupcursor[p0], std::move(o));
            ++gs.groupedits;  // the rules' and computers' sorted lists are sorted again
        }
    }
    // No key 0 is left when the selected group's only unit was clicked away; the first group in
    // the cell is then selected.
    p.resultgroup = keyzero ? keyzero : (cell.grouplist ? cell.grouplist->group : nullptr);
    for (cellnode* n = cell.grouplist.get(); n; n = n->next.get())
        if (n->group == p.resultgroup) cell.listcursor = n;
    return 1;
}

void pickstackslot(stackpanel& p, gamestate& gs) {
    dialog& d = p.base;
    d.eventkind = eventnone;
    unitgroup* sel = gs.selgroup;
    p.resultgroup = sel;
    if (!sel || !gs.map || !onmap(sel->level, sel->row, sel->col)) return;
    int a = d.command - 1;
    int n = countmembers(*sel);
    // The slot belongs to the selected group itself, which stays selected.
    if (a < n) return;
    mapcell& cell = cellat(gs, sel->level, sel->row, sel->col);
    for (cellnode* c = cell.grouplist.get(); c; c = c->next.get()) {
        if (!c->group || c->group == sel) continue;
        // n counts the units up to the end of this group. With 3 selected units and groups of 2
        // and 4 behind them, slot 5 is passed over at n = 5 and found at n = 9, in the second of
        // those groups.
        n += countmembers(*c->group);
        if (a < n) {
            p.resultgroup = c->group;
            cell.listcursor = c;
            return;
        }
    }
}

namespace {

// The right and lower edges are already outside.
bool onpanel(const dialog& d, const mousestate& m) {
    return m.x >= d.x && m.x < d.x + d.width && m.y >= d.y && m.y < d.y + d.height;
}

}  // namespace

// With a command it acts at once; without one it follows the mouse until a click is complete, the
// pointer leaves the panel or a key waits. Returns 0 after a press dragged off its target or a
// right click on a slot, 1 when it leaves without a click, otherwise the result of regroupstack.
int32_t runstackpanel(stackpanel& p, gamestate& gs, int32_t command) {
    dialog& d = p.base;
    d.eventkind = eventnone;
    d.command = 0;
    // Every way out hands back a selection: the early returns the one it
    // came with, never one left from an earlier call.
    p.resultgroup = gs.selgroup;
    int32_t result = 1;
    if (command) {
        result = regroupstack(p, gs, command);
    } else {
        mousestate dummy;
        mousestate& m = d.mouse ? *d.mouse : dummy;
        bool lost = false, pick = false;
        int pressedbutton = -1, pressedslot = -1;
        for (;;) {
            // The key is only noticed, not read, so it is still there for the caller. These exits
            // skip the new listing below, as no group has changed.
            if (!onpanel(d, m) || lost || keywaiting()) return lost ? 0 : 1;
            idlepass();
            for (size_t i = 0; i < d.buttons.size(); ++i) {
                button& b = d.buttons[i];
                bool over = hitbutton(b, m.x, m.y);
                // Leaving the button with the mouse still down cancels the click; lost then ends
                // the loop at its next pass.
                if (!over && int(i) == pressedbutton) {
                    releasebutton(b);
                    pressedbutton = -1;
                    lost = true;
                } else if (over && m.left) {
                    if (pressedbutton != int(i)) pressbutton(b);
                    pressedbutton = int(i);
                } else if (over && !m.left && pressedbutton == int(i)) {
                    releasebutton(b);
                    pressedbutton = -1;
                    d.eventkind = eventbutton;
                    d.command = b.id;
                }
            }
            for (int i = 0; i < stackslots && i < int(d.pictures.size()); ++i) {
                picture& pic = d.pictures[size_t(i)];
                bool over = hitpicture(pic, m.x, m.y);
                if (!over && i == pressedslot) {
                    p.slotredraw[i] = 1;
                    drawstackpanel(p);
                    pressedslot = -1;
                    lost = true;
                } else if (over && (m.left || m.right) && p.slotunit[i]) {
                    if (pressedslot != i) {
                        liftcursor();
                        drawslot(p, i, pic.pressedimage, p.slotunit[i]);
                        dropcursor();
                    }
                    // Noted while the button is held, because on release neither button is down
                    // and the two could not be told apart.
                    if (m.right) pick = true;
                    pressedslot = i;
                } else if (over && !m.left && !m.right && pressedslot == i) {
                    p.slotredraw[i] = 1;
                    drawstackpanel(p);
                    pressedslot = -1;
                    d.eventkind = eventpicture;
                    d.command = pic.id;
                }
            }
            if (d.eventkind != eventnone) break;
            trackmouse();
            snapmouse(m);
            machine::idle();
        }
        // A right click selects the unit's group; a left click moves the unit in or out of the
        // selected one.
        if (pick) {
            pickstackslot(p, gs);
            result = 0;
        } else {
            result = regroupstack(p, gs, 0);
        }
    }
    if (p.resultgroup) {
        // After a regrouping the slots still point to units of deleted groups, so they are emptied
        // and listed anew before anything is drawn.
        clearstackpanel(p);
        liststackslots(p, gs, *p.resultgroup);
    }
    return result;
}
