/*
 * Takes a spell from choice to paid effect. castspell gets a school and spell from the books or
 * from the player's last choice, and castchosen sends them to the routine for that school. Those
 * routines test the magic points first, then run the pick, apply the effect and, except for spells
 * without a pick, charge last, so a cancelled pick costs nothing. The row tables are indexed by
 * spell number and hold price, pick rule, prompt and sound. The choice is stored in lastbook and
 * lastspell before the cast, so a repeat also retries a spell that was cancelled or refused.
 */
#include "magic/casting.h"

#include "magic/magicseams.h"
#include "magic/refusals.h"
#include "magic/spellbooks.h"
#include "magic/spelleffects.h"
#include "magic/targetpicker.h"
#include "platform/fade.h"
#include "platform/fastrandom.h"
#include "platform/gamepalette.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "platform/warnbox.h"
#include "rules/cellunits.h"
#include "toolkit/crawlbug.h"
#include "toolkit/fdgload.h"
#include "toolkit/runloop.h"
#include "world/gamestate.h"

namespace {

using pk = pickkind;

// The index is the spell number that change() in earth.cpp switches on, so the order must not be
// altered. Only the city row asks for the view redraw, and only row 8 needs no pick.
const spellrow earthrows[11] = {
    {200, {pk::metal, 1}, {"Click on an open source of metal", "occupied by a friendly unit to", "weaken it."}, 22, false, true},
    {200, {pk::stone}, {" ", "Click on stone to tunnel through it.", " "}, 24, false, true},
    {200, {pk::food, 1}, {"Click on food occupied by a friendly", "unit to weaken it.", " "}, 22, false, true},
    {600, {pk::holesite, 1}, {"Click to dig a hole up. Will not", "work if either square is occupied", "by food, metal, holes, or cities."}, 24, false, true},
    {600, {pk::holesite, 0}, {"Click to dig a hole down. Will not", "work if either square is occupied", "by food, metal, holes, or cities."}, 24, false, true},
    {5000, {pk::city}, {"Click on a city to send the earth", " around it into a mighty upheaval.", " "}, 44, false, false, true},
    {2000, {pk::anycell}, {"Click anywhere in the main view to", "reveal all metal on the currently", "viewed level."}, 29, false, false},
    {1000, {pk::opencell, 100}, {"Click on an open area to fill it", "with rock.  Rock will not grow", "around cities,metal, or units."}, 25, false, true},
    {4000, {}, {}, 29, true, false},
    {500, {pk::food, 0}, {"Click on poor or medium food to", "enrich it.", " "}, 7, false, true},
    {1500, {pk::metal, 0}, {"Click on poor or medium metal that", "has not been dug out to enrich it.", " "}, 7, false, true},
};

// No row sets maps or view, so paidcast redraws nothing after a vision spell. Row 13 has no price
// or pick; castchosen skips that number, and visionspell uses the row for numbers out of range.
const spellrow visionrows[15] = {
    {150, {pk::anycell}, {" ", "Select a target area to map.", " "}, 29},
    {400, {pk::anycell}, {" ", "Select a target area to map.", " "}, 29},
    {600, {pk::anycell}, {" ", "Select an area to scry.", " "}, 29},
    {1500, {pk::anycell}, {"Click in the main view to see", "all resources on the currently", "selected level."}, 29},
    {1000, {pk::friendlygroup, 2, 0}, {"Select a group of no more than two", "units to make them invisible.", " "}, 28},
    {1000, {pk::anycell}, {" ", "Select a target area to map.", " "}, 29},
    {1000, {pk::anycell}, {" ", "Select an area to scry.", " "}, 29},
    {1500, {pk::anycell}, {"Click in the main view to see all", "visible armies on the currently", "selected level."}, 29},
    {1800, {pk::friendlygroup, 5, 0}, {"Select a group of no more than five", "units to make them invisible.", " "}, 28},
    {2500, {pk::anycell}, {"Click in the main view to map", "the entire selected level.", " "}, 29},
    {3000, {}, {}, 29, true},
    {2000, {pk::anycell}, {" ", "Select an area to scry.", " "}, 29},
    {3000, {pk::friendlygroup, 10, 0}, {" ", "Select a group to make invisible.", " "}, 28},
    {0, {}, {}, 0, true},
    {5000, {pk::enemygroup}, {" ", "Select an enemy group to eye.", " "}, 1},
};

// Rows 1 and 2 need this pick alone, since the target is the same cell one level away. The others
// take a second pick from destinationrows at the same index.
const spellrow transportrows[9] = {
    {600, {pk::friendlycity, 1}, {"Select a city to transport population ", "from.  You must have owned this", "city for one turn."}, 8},
    {600, {pk::friendlygroup, 10, 1}, {"Select a friendly unit to elevate one", "level.  Cities, enemy units, or stone", "may obstruct this spell."}, 33},
    {600, {pk::friendlygroup, 10, 1}, {"Select a friendly unit to sink one", "level.  Cities, enemy units, or stone", "may obstruct this spell."}, 33},
    {800, {pk::friendlygroup, 2, 1}, {"Select a group of no more than two", "friendly units to teleport elsewhere", "on the current level."}, 8},
    {2000, {pk::friendlygroup, 4, 1}, {"Select a group of no more than four", "friendly units to teleport elsewhere", "on the current level."}, 8},
    {4000, {pk::friendlygroup, 6, 1}, {"Select a group of no more than six ", "friendly units to teleport to any", "unoccupied target."}, 8},
    {8000, {pk::friendlygroup, 10, 1}, {"Select a friendly group to", "teleport to any unoccupied target.", " "}, 8},
    {2000, {pk::resource}, {"Select any food or unearthed metal", "to teleport.", " "}, 8},
    {8000, {pk::enemygroup}, {" ", "Select a hostile group to teleport.", " "}, 8},
};

// Second picks; the level of spells 3 and 4 is the first pick's, filled in.
const spellrow destinationrows[9] = {
    {1, {pk::friendlycity, 0}, {"Select a target city", "for your population.", " "}},
    {},
    {},
    {1, {pk::opencell, 0}, {"Select an unoccupied destination", "on the same level for your troops.", " "}},
    {1, {pk::opencell, 0}, {"Select an unoccupied destination", "on the same level for your troops.", " "}},
    {1, {pk::opencell, 100}, {"Select an unoccupied target", "for your troops.", " "}},
    {1, {pk::opencell, 100}, {"Select an unoccupied target", "for your troops.", " "}},
    {1, {pk::opencell, 100}, {" ", "Select an open destination.", " "}},
    {1, {pk::opencell, 100}, {"Select an unoccupied destination ", "for this decidedly unfriendly group."}},
};

void refuse(const char* text) {
    playsfx(2);
    warnbox(text);
}

void restartambient() {
    // A negative ambienttimer means there is no timer to set.
    if (ambienttimer >= 0) setperiod(ambienttimer, 480 + fastrandom(5000));
}

void writegame() {
    pausemixer();
    // Undoes the earth book's colours that choosefrombooks wrote, so both of its ways out must
    // come through here.
    setgamepalette();
    resumemixer();
}

void waitleftup(mousestate& m) {
    // The mouse is read before it is tested, so an old m.left cannot end the wait early or prolong
    // it. Without the wait, the click that closed one book could still be down when the next
    // opens.
    do {
        machine::idle();
        trackmouse();
        snapmouse(m);
    } while (m.left);
}

// The prompt shown, the pick run, the prompt taken away.
pickcell pickfor(spellcaster& sc, const spellrow& row) {
    targetpicker& p = *sc.picker;
    // The prompt lives as long as this scope, so it stays up during pickwith and goes on return.
    // The last destination row gives only two lines; its third pointer is null and a blank line
    // stands in.
    promptscope prompt(p, row.prompt[0], row.prompt[1], row.prompt[2] ? row.prompt[2] : " ");
    return pickwith(p, row.pick);
}

// Returned by reference so that callers can subtract the price in place.
int32_t& magicof(gamestate& gs) { return gs.players[gs.curplayer].magicpoints; }

// The books, from the one to open: the chosen school and spell, or false.
bool choosefrombooks(spellcaster& sc, int& school, int& spell) {
    gamestate& gs = *sc.gs;
    const int p = gs.curplayer;
    initbug("dlgs\\bug.fin");
    beginhiddendraw();
    {
        // Every book is shown in the earth book's palette.
        dialog& earth = sc.books->of(schoolearth);
        // Asked for during this one load only; the flag is cleared below so that later loads of
        // the book leave the palette alone.
        earth.wantpalette = 1;
        loadfdg(earth);
        // 768 bytes are 256 colours of three bytes. Anything else is not written. Colour 0 is left
        // as it is, which is why the data starts 3 bytes in.
        if (earth.palette.size() == 768) {
            pausemixer();
            writedac(1, 247, earth.palette.data() + 3);
            resumemixer();
        }
        closedialog(earth);
        earth.wantpalette = 0;
    }
    restartambient();
    bool first = true;
    for (;;) {
        // A stored book outside 1 to 4, such as 0 before any is set, opens the earth book.
        int open = gs.nextbook[p] >= 1 && gs.nextbook[p] <= 4 ? int(gs.nextbook[p]) : int(schoolearth);
        spellbook& book = sc.books->of(open);
        book.wantpalette = 0;
        loadfdg(book);
        showdialog(book);
        // The hidden drawing begun before the palette change ends only when the first book has
        // been drawn; later books in the loop find it already ended.
        if (first && hiddendraw) endhiddendraw();
        int32_t answer = runspellbook(book, first ? 1 : 0);
        first = false;
        waitleftup(*sc.mouse);
        closedialog(book);
        restartambient();
        if (answer == bookcancel) {
            exitbug();
            writegame();
            return false;
        }
        // Answers above bookcancel are codes for turning to another book. A code that names no
        // school leaves nextbook as it was, so the same book opens again.
        if (answer > bookcancel) {
            if (int s = schoolofcode(answer)) gs.nextbook[p] = uint8_t(s);
            continue;
        }
        exitbug();
        writegame();
        beginhiddendraw();
        endhiddendraw();
        school = open;
        spell = answer;
        // Kept apart from nextbook, which only decides the book to open; these two are what a
        // repeat casts.
        gs.lastbook[p] = uint8_t(open);
        gs.lastspell[p] = uint8_t(answer);
        return true;
    }
}

// Charges nothing itself: castplain subtracts the price after it returns. The cursor stays off
// until the redraws are done, not just the effect.
void paidcast(spellcaster& sc, const spellrow& row, void (*effect)(spelleffects&, int, int, int, int), int spell,
              const pickcell& at) {
    playsfx(row.sound);
    cursoroff();
    effect(*sc.effects, spell, at.level, at.row, at.col);
    if (row.maps) shellcall::drawmaps(*sc.gs);
    if (row.view) {
        shellcall::drawterrain(*sc.gs);
        shellcall::drawunits(*sc.gs);
    }
    cursoron();
}

// Earth and vision spells share one pattern.
void castplain(spellcaster& sc, const spellrow& row, void (*effect)(spelleffects&, int, int, int, int), int spell) {
    gamestate& gs = *sc.gs;
    // Tested before the pick, so the player is not asked for a target he cannot pay for. Having
    // exactly the price is enough.
    if (magicof(gs) < row.cost) {
        refuse(refusal::magictoolow);
        return;
    }
    // With no target the effect gets cell (0, 0, 0), which must be a valid cell because castearth
    // returns at once for one off the map. Earth spell 8 ignores it and goes through the levels
    // itself.
    if (row.nopick) {
        magicof(gs) -= row.cost;
        playsfx(row.sound);
        cursoroff();
        effect(*sc.effects, spell, 0, 0, 0);
        cursoron();
        return;
    }
    pickcell at = pickfor(sc, row);
    if (at.level == pickcancelled) return;
    paidcast(sc, row, effect, spell, at);
    magicof(gs) -= row.cost;
}

void castsummoning(spellcaster& sc, int spell) {
    gamestate& gs = *sc.gs;
    // Creatures follow one another in the item table from 81, so spell 0 summons item 81 and spell
    // 3 item 84.
    int item = 81 + spell;
    int32_t cost = gs.itemtable && item < itemcount ? gs.itemtable[item].summoncost : 0;
    if (cost > magicof(gs)) {
        warnbox(refusal::notenoughmagic);
        return;
    }
    pickcell at = pickfor(sc, summoningspell());
    if (at.level == pickcancelled) return;
    // A cell with 9 units still takes the creature, one with 10 does not. The count needs the
    // picked cell, so this refusal comes after the pick but before any payment.
    if (countcellunits(gs, at.level, at.row, at.col) >= 10) {
        warnbox(refusal::toomanyunits);
        return;
    }
    cursoroff();
    playsfx(12);
    castsummon(*sc.effects, spell, at.level, at.row, at.col);
    cursoron();
    magicof(gs) -= cost;
    shellcall::drawterrain(gs);
    shellcall::drawunits(gs);
    shellcall::drawinfopanel(gs);
}

void casttransportspell(spellcaster& sc, int spell) {
    gamestate& gs = *sc.gs;
    const spellrow& row = transportspell(spell);
    if (magicof(gs) < row.cost) {
        refuse(refusal::magictoolow);
        return;
    }
    pickcell from = pickfor(sc, row);
    if (from.level == pickcancelled) return;
    // Raising and sinking keep the row and column of the first pick and change only the level.
    pickcell to = from;
    if (spell == 1 || spell == 2) {
        if (const char* why = levelrefusal(gs, spell, from.level, from.row, from.col)) {
            refuse(why);
            return;
        }
        // Level 0 is the top: raising from level 3 leads to 2, sinking from it to 4. levelrefusal
        // has already turned away moves past either end.
        to.level = int16_t(from.level + (spell == 1 ? -1 : 1));
    } else {
        // A copy, because the level is written into its pick rule and the shared table must stay
        // unchanged.
        spellrow second = transportdestination(spell);
        if (spell == 3 || spell == 4) second.pick.arg = from.level;
        to = pickfor(sc, second);
        if (to.level == pickcancelled) return;
    }
    // A resource sent onto its own cell ends the cast like a cancel.
    if (spell == 7 && to.level == from.level && to.row == from.row && to.col == from.col) return;
    playsfx(row.sound);
    cursoroff();
    // Population moves between two cities and has its own routine; the other spells move what
    // stands or lies on the cell.
    if (spell == 0) movepopulation(*sc.effects, from.level, from.row, from.col, to.level, to.row, to.col);
    else casttransport(*sc.effects, spell, from.level, from.row, from.col, to.level, to.row, to.col);
    if (spell == 7) shellcall::drawmaps(gs);
    cursoron();
    // Charged only here, after both picks and the level check, so each early return above is free.
    magicof(gs) -= row.cost;
}

}  // namespace

const spellrow& summoningspell() {
    static const spellrow row{0, {pk::friendlycity, 1},
                              {"Select a friendly city you have", "occupied for at least one turn",
                               "to summon a creature there."}, 12};
    return row;
}

// These lookups never read past their tables. A number out of range gives row 0 for earth and
// transport, the free row 13 for vision and the empty row 1 for destinations.
const spellrow& earthspell(int spell) { return earthrows[spell >= 0 && spell < 11 ? spell : 0]; }
const spellrow& visionspell(int spell) { return visionrows[spell >= 0 && spell < 15 ? spell : 13]; }
const spellrow& transportspell(int spell) { return transportrows[spell >= 0 && spell < 9 ? spell : 0]; }
const spellrow& transportdestination(int spell) { return destinationrows[spell >= 0 && spell < 9 ? spell : 1]; }

const char* levelrefusal(gamestate& gs, int spell, int level, int row, int col) {
    // The two end levels must be turned away first, because the cell looked up next would
    // otherwise lie on level -1 or 5.
    if (spell == 1 && level == 0) return refusal::gosurface;
    if (spell == 2 && level == 4) return refusal::godeeper;
    const mapcell& cell = cellat(gs, spell == 1 ? level - 1 : level + 1, row, col);
    // Only open ground takes a group: not buried ore, cities or the codes
    // between, and no one may stand there.
    if (!cellisopen(cell.terrain) || cell.terrain == terraincity || cellhasgroups(cell)) return refusal::open;
    return nullptr;
}

void castchosen(spellcaster& sc, int school, int spell) {
    gamestate& gs = *sc.gs;
    switch (school) {
    case schoolsummoning:
        // Returns early because castsummoning draws the map, units and panel itself once a
        // creature is placed.
        castsummoning(sc, spell);
        return;
    case schooltransport:
        casttransportspell(sc, spell);
        // Drawn whatever the outcome, even after a cancelled pick or a refusal.
        shellcall::drawterrain(gs);
        shellcall::drawunits(gs);
        break;
    case schoolvision:
        if (spell != 13) castplain(sc, visionspell(spell), castvision, spell);
        break;
    // Earth is the default, so a school number that matches no case is cast as an earth spell.
    default:
        castplain(sc, earthspell(spell), castearth, spell);
        break;
    }
    shellcall::drawinfopanel(gs);
}

bool castspell(spellcaster& sc, int repeat) {
    gamestate& gs = *sc.gs;
    const int p = gs.curplayer;
    // A last book of 0 means nothing has been chosen yet. Testing it before deselect leaves the
    // player's selection alone when the repeat is refused.
    if (repeat && gs.lastbook[p] == 0) {
        warnbox(refusal::noprevious);
        return false;
    }
    shellcall::deselect(gs);
    gs.orderpanelclosed = 1;
    int school = gs.lastbook[p], spell = gs.lastspell[p];
    // The books overwrite school and spell through references; a repeat keeps the stored pair.
    // Cancelling still returns true, since the key has been dealt with.
    if (!repeat && !choosefrombooks(sc, school, spell)) return true;
    castchosen(sc, school, spell);
    return true;
}
