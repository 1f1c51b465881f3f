/*
 * Runs the four spell books, one dialog per school, all through the same code. A table entry per
 * school holds the costs, research tiers, spell numbers and texts, and the dialog's school number
 * selects it. runspellbook greys out what the player cannot cast, then polls keys and mouse: a
 * left click ends it with a spell number or the code of another book or cancel, and a right click
 * writes the spell's text and stays. Each book must be made, which sets its school, and
 * initialised before it is run.
 */
#include "magic/spellbooks.h"

#include <cstring>

#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "toolkit/crawlbug.h"
#include "toolkit/runloop.h"
#include "world/gamestate.h"

namespace {

// Costs stand in button order, like the texts below, and not in the order of spell numbers. The
// first earth entry is the price of button 1.
constexpr int16_t earthcosts[] = {200, 200, 600, 600, 200, 500, 1000, 2000, 1500, 4000, 5000};
constexpr int16_t summoncosts[] = {400, 450, 450, 650, 900, 1100, 1200, 1300, 1400, 1600, 1700, 1400, 1900, 2300};
constexpr int16_t transportcosts[] = {600, 600, 600, 800, 2000, 2000, 4000, 8000, 8000};
constexpr int16_t visioncosts[] = {150, 400, 600, 1000, 1000, 1000, 1500, 1500, 2000, 5000, 1800, 2500, 3000, 3000};

// A line break in a text decides how describespell writes it, so the breaks are part of the
// layout.
constexpr const char* earthtexts[] = {
    "Weakens an unearthed metal deposit which\nis occupied by a friendly unit by 300 metal.",
    "Weakens a friendly-occupied food square\nby one level.",
    "Creates a hole up on an open or stone square.\nCities, food, and metal all obstruct this spell.",
    "Creates a hole down on an open or stone square.\nCities, food, and metal all obstruct this spell.",
    "Removes stone from a square.\nMetal obstructs this spell.",
    "Enchants a food square, improving\nit by one level.",
    "Causes a wall of stone to appear\nin the selected square.  Cannot be cast\nover cities or units.",
    "Finds all metal deposits on one level.",
    "Blesses a stone-enclosed metal deposit,\nimproving it by one level.",
    "Finds all metal deposits on all levels.",
    "Devastates an enemy city, killing half the population\nand badly hurting the defense.",
};
constexpr const char* transporttexts[] = {
    "Transports 50 people from one friendly city\nto another.",
    "Moves a group of your choice up one level.\nSpell will be obstructed by cities, metal,\nstone, or other units.",
    "Moves a group of your choice down one level.\nSpell will be obstructed by cities, metal,\nstone, or other units.",
    "Teleports a group of up to two units anywhere\non the same level.  Spell will be obstructed\nby cities, metal, stone, or other units.",
    "Teleports a group of up to four units anywhere\non the same level.  Spell will be obstructed\nby cities, metal, stone, or other units.",
    "Transfers any food or metal  to an open square\nof your choice.",
    "Teleports a group of up to six units anywhere.\nSpell will be obstructed by cities, metal,\nstone, or other units.",
    "Teleports any friendly group anywhere.\nSpell will be obstructed by cities, metal,\nstone, or other units.",
    "Teleports any enemy group anywhere.\nSpell will be obstructed by cities, metal,\nstone, or other units.",
};
constexpr const char* visiontexts[] = {
    "Maps a 7x7 area.  Does not reveal units.",
    "Maps a 15x15 area.  Does not reveal units.",
    "Scries a 7x7 area.  Shows units, and\ndispels any invisibility spells in the area.",
    "Makes a group of up to two units invisible.\nSplitting the group up will dispel this spell,\nas will a scry spell cast over the area.",
    "Maps a 29x29 area.  Does not reveal units.",
    "Scries a 15x15 area.  Shows units, and\ndispels any invisibility spells in the area.",
    "Locates all non-invisible units on one level.",
    "Locates all food and metal on one level.",
    "Scries a 29x29 area.  Shows units, and\ndispels any invisibility spells in the area.",
    "Takes away half the hit points of any\nunits in the square of your choice.",
    "Makes a group of up to five units invisible.\nSplitting the group up will dispel this spell,\nas will a scry spell cast over the area.",
    "Maps one level.  Does not reveal units.",
    "Makes any friendly group invisible.\nSplitting the group up will dispel this spell,\nas will a scry spell cast over the area.",
    "Locates all non-invisible units.",
};
constexpr const char* summontexts[] = {
    "Hitpoints:\t12\tStr Move:\t5\nCombat Move:\t1\tRange:\tn/a\nAttack:\t4\tDefense:\t1",
    "Hitpoints:\t8\tStr Move:\t6\nCombat Move:\t2\tRange:\tn/a\nAttack:\t5\tDefense:\t4",
    "Hitpoints:\t6\tStr Move:\t10\nCombat Move:\t4\tRange:\tn/a\nAttack:\t3\tDefense:\t3",
    "Hitpoints:\t20\tStr Move:\t6\nCombat Move:\t1\tRange:\tn/a\nAttack:\t7\tDefense:\t2",
    "Hitpoints:\t10\tStr Move:\t8\nCombat Move:\t2\tRange:\tn/a\nAttack:\t9\tDefense:\t6",
    "Hitpoints:\t8\tStr Move:\t11\nCombat Move:\t4\tRange:\tn/a\nAttack:\t11\tDefense:\t6",
    "Hitpoints:\t8\tStr Move:\t6\nCombat Move:\t1\tRange:\tn/a\nAttack:\t12\tDefense:\t10",
    "Hitpoints:\t10\tStr Move:\t11\nCombat Move:\t2\tRange:\t6\nAttack:\t9\tDefense:\t6",
    "Hitpoints:\t10\tStr Move:\t10\nCombat Move:\t3\tRange:\tn/a\nAttack:\t11\tDefense:\t9",
    "Hitpoints:\t15\tStr Move:\t7\nCombat Move:\t2\tRange:\tn/a\nAttack:\t10\tDefense:\t12",
    "Hitpoints:\t20\tStr Move:\t8\nCombat Move:\t2\tRange:\t8\nAttack:\t13\tDefense:\t8",
    "Hitpoints:\t60\tStr Move:\t5\nCombat Move:\t1\tRange:\tn/a\nAttack:\t17\tDefense:\t1",
    "Hitpoints:\t25\tStr Move:\t11\nCombat Move:\t4\tRange:\tn/a\nAttack:\t14\tDefense:\t9",
    "Hitpoints:\t25\tStr Move:\t8\nCombat Move:\t6\tRange:\tn/a\nAttack:\t15\tDefense:\t13",
};

// The six tiers give how many buttons are offered at research levels 0 to 5, counted from the
// first: earth at level 2 offers 5. The list after them turns a button into a spell number, so
// earth button 6 gives spell 9. Vision numbers run to 14 and leave out 13. The button count must
// match the lengths of the costs, numbers and texts.
const schoolbook books[4] = {
    {"dlgs\\espell.fdg", 11, 6, bookearth, bookearth, earthcosts, {1, 4, 5, 8, 10, 11},
     {0, 2, 3, 4, 1, 9, 7, 6, 10, 8, 5}, earthtexts},
    {"dlgs\\sspell.fdg", 14, 5, booksummoning, booksummoning, summoncosts, {0, 3, 5, 8, 11, 14},
     {1, 0, 2, 4, 3, 6, 7, 5, 8, 9, 11, 13, 10, 12}, summontexts},
    {"dlgs\\tspell.fdg", 9, 4, booktransport, booktransport, transportcosts, {0, 1, 4, 5, 7, 9},
     {0, 1, 2, 3, 4, 7, 5, 6, 8}, transporttexts},
    {"dlgs\\vspell.fdg", 14, 3, bookvision, bookcancel, visioncosts, {1, 3, 6, 10, 12, 14},
     {0, 1, 2, 4, 5, 6, 7, 3, 11, 14, 8, 9, 12, 10}, visiontexts},
};

// Answers of the five buttons that follow the spells, in button order. Vision comes before
// transport here, unlike in the table above.
constexpr int32_t othercodes[5] = {bookearth, booksummoning, bookvision, booktransport, bookcancel};

// 27 is the Escape key.
bool iscancelkey(uint8_t k) { return k == 27 || k == 'c' || k == 'C'; }

// The school has to be set before the book is run, as every later step finds its table through it.
void makebook(spellbook& d, uint8_t school) {
    makedialog(d);
    d.school = school;
}

void initbook(spellbook& d, const char* layout, mousestate* mouse, gamestate* gs) {
    initdialog(d, layout, mouse);
    d.gs = gs;
    d.savedscreen.clear();
    d.saved = 0;
    d.command = 0;
    d.eventkind = 0;
}

// Takes the bug off before drawing over the button, and puts it back. The
// cursor is switched off, not only lifted: the button drawing lifts and
// drops it itself, and a cursor dropped inside would be saved under the
// outer drop and left behind as a second arrow.
template <class F>
void underbug(F&& f) {
    cursoroff();
    // The bug goes off inside the cursor's pair and comes back before the cursor does, so each is
    // restored over what it covered.
    hidebug();
    f();
    showbug();
    cursoron();
}

}  // namespace

// Schools count from 1: 3 gives books[2], the transport book. A number outside 1 to 4 falls back
// to the earth book instead of reading past the table.
const schoolbook& bookof(int school) { return books[(school >= 1 && school <= 4 ? school : 1) - 1]; }

// Tells a change of book from the other answers: a spell number or a cancel gives 0, which is no
// school.
int schoolofcode(int32_t code) {
    switch (code) {
    case bookearth: return schoolearth;
    case booksummoning: return schoolsummoning;
    case booktransport: return schooltransport;
    case bookvision: return schoolvision;
    default: return 0;
    }
}

void makeespelldlg(espelldlg& d) { makebook(d, schoolearth); }
void makesspelldlg(sspelldlg& d) { makebook(d, schoolsummoning); }
void maketspelldlg(tspelldlg& d) { makebook(d, schooltransport); }
void makevspelldlg(vspelldlg& d) { makebook(d, schoolvision); }
void initespelldlg(espelldlg& d, const char* l, mousestate* m, gamestate* gs) { initbook(d, l, m, gs); }
void initsspelldlg(sspelldlg& d, const char* l, mousestate* m, gamestate* gs) { initbook(d, l, m, gs); }
void inittspelldlg(tspelldlg& d, const char* l, mousestate* m, gamestate* gs) { initbook(d, l, m, gs); }
void initvspelldlg(vspelldlg& d, const char* l, mousestate* m, gamestate* gs) { initbook(d, l, m, gs); }

// A button is enabled when the book has it, the research level offers it and the player can pay
// for it. Earth at level 1 offers 4 buttons; with 300 points buttons 1 and 2 at 200 are on, 3 and
// 4 at 600 are off, and button 5 is off despite its price of 200. A price equal to the points is
// enough.
void enablespellbuttons(spellbook& d) {
    const schoolbook& b = bookof(d.school);
    const player& pl = d.gs->players[d.gs->curplayer];
    // A player without a research record counts as level 0, and so does a level outside 0 to 5.
    int level = pl.researchrecord ? pl.researchrecord->levels[b.area] : 0;
    int offered = b.tiers[level >= 0 && level <= 5 ? level : 0];
    // All 14 flags are written, so those past a shorter book's last button are false. The first
    // test also keeps costs from being read past its end.
    for (int i = 0; i < 14; ++i) d.enabled[i] = i < b.buttons && i < offered && b.costs[i] <= pl.magicpoints;
}

// Turns the last event into the book's answer. Commands count from 1: in the earth book with 11
// spells, 1 to 11 are spells and 12 to 16 the other codes, so 14 gives bookvision and 16
// bookcancel. Without a button event, or with a command outside that range, the book's default
// answer is given.
int32_t spellchoice(spellbook& d, uint8_t key) {
    const schoolbook& b = bookof(d.school);
    if (key != 0) d.eventkind = eventbutton;
    // A cancel key is treated as a click on the last button, the fifth after the spells.
    if (iscancelkey(key)) d.command = b.buttons + 5;
    if (d.eventkind != eventbutton) return b.defaultanswer;
    int c = d.command;
    if (c >= 1 && c <= b.buttons) return b.spells[c - 1];
    if (c > b.buttons && c <= b.buttons + 5) return othercodes[c - b.buttons - 1];
    return b.defaultanswer;
}

// Writes the text of the last clicked spell into the book's first label. The buttons for other
// books and cancel have no text, so they are left out here.
void describespell(spellbook& d) {
    const schoolbook& b = bookof(d.school);
    if (d.eventkind != eventbutton || d.command < 1 || d.command > b.buttons || d.labels.empty()) return;
    const char* text = b.texts[d.command - 1];
    textlabel& l = d.labels[0];
    // The bug's window is compared with the label as two rectangles. Edges that only touch do not
    // meet, and a label without width never does.
    bugrect w = bugwindow();
    // The bug comes off when it stands over the text's corner of the book
    // or its window meets the label.
    bool meets = l.x2 > l.x1 && w.x < l.x2 && w.x + w.w > l.x1 && w.y < l.y2 && w.y + w.h > l.y1;
    // A bug that was not started is neither hidden nor shown again.
    bool hide = bug.started && ((bug.centrex > 200 && bug.centrey > 240) || meets);
    if (hide) hidebug();
    if (std::strchr(text, '\n')) writelabellines(l, text, 14);
    else writelabel(l, text);
    if (hide) showbug();
}

// Answers a spell number or one of the book codes. A nonzero first restarts the bug; with zero the
// one already running is kept and shown again.
int32_t runspellbook(spellbook& d, int first) {
    const schoolbook& b = bookof(d.school);
    enablespellbuttons(d);
    // Off rather than lifted while the disabled buttons are drawn (each one
    // lifts and drops the cursor itself): a drop inside left the arrow in
    // the screen saved under it, a stale second arrow once the pointer moved.
    cursoroff();
    // Bounded by both counts, as the layout may hold a different number of buttons from the table.
    for (int i = 0; i < b.buttons && i < int(d.buttons.size()); ++i)
        if (!d.enabled[i]) drawbuttonoff(d.buttons[size_t(i)]);
    d.eventkind = 0;
    d.rightpress = 0;
    if (first) {
        exitbug();
        initbug("dlgs\\bug.fin");
    }
    showbug();
    cursoron();
    endhiddenifopen();
    // A reference, so the hit tests below see what snapmouse leaves in the mouse state on every
    // pass.
    const mousestate& m = *d.mouse;
    for (;;) {
        machine::idle();
        if (keywaiting()) {
            uint8_t k = getkey();
            // Other keys are taken from the queue and dropped.
            if (iscancelkey(k)) return spellchoice(d, k);
        }
        movebug();
        trackmouse();
        snapmouse(*d.mouse);
        if (dialogidle.music) dialogidle.music();
        // Cleared on every pass, or one release would be answered again on the next.
        d.eventkind = 0;
        for (size_t i = 0; i < d.buttons.size(); ++i) {
            button& btn = d.buttons[i];
            // Buttons past the spells change the book or cancel and are always live. The count is
            // tested first because enabled has flags for the spells only.
            if (int(i) < b.buttons && !d.enabled[i]) continue;
            bool on = hitbutton(btn, m.x, m.y);
            // Holding a mouse button over a button only presses it; the choice is made on release.
            // The press may also begin elsewhere and be dragged onto it.
            if (on && (m.left || m.right) && !btn.pressed) {
                underbug([&] { pressbutton(btn); });
                // Kept from the press, since both mouse buttons are up by the time of the release.
                // With both held it counts as a left press.
                d.rightpress = m.right && !m.left;
            } else if (on && !m.left && !m.right && btn.pressed) {
                underbug([&] { releasebutton(btn); });
                d.eventkind = eventbutton;
                d.command = btn.id;
            } else if (!on && btn.pressed) {
                // Dragging off the button lets it up without an event, so a press can be taken
                // back.
                underbug([&] { releasebutton(btn); });
            }
        }
        if (d.eventkind == eventnone) continue;
        // A right click never leaves the book, even on a button without a text.
        if (d.rightpress) {
            describespell(d);
            d.rightpress = 0;
            continue;
        }
        // Key 0 leaves the event and command of the release to decide the answer.
        return spellchoice(d, 0);
    }
}

int32_t runespelldlg(espelldlg& d, int first) { return runspellbook(d, first); }
int32_t runsspelldlg(sspelldlg& d, int first) { return runspellbook(d, first); }
int32_t runtspelldlg(tspelldlg& d, int first) { return runspellbook(d, first); }
int32_t runvspelldlg(vspelldlg& d, int first) { return runspellbook(d, first); }

// Anything but the other three schools gives the earth book, the same fallback as bookof.
spellbook& spellbookset::of(int school) {
    switch (school) {
    case schoolsummoning: return summoning;
    case schooltransport: return transport;
    case schoolvision: return vision;
    default: return earth;
    }
}

// All four are made before their layouts are loaded into them. The books keep the game state by
// pointer, so it must outlive them.
void initspellbooks(spellbookset& books, mousestate* mouse, gamestate* gs) {
    makeespelldlg(books.earth);
    makesspelldlg(books.summoning);
    maketspelldlg(books.transport);
    makevspelldlg(books.vision);
    initespelldlg(books.earth, bookof(schoolearth).layout, mouse, gs);
    initsspelldlg(books.summoning, bookof(schoolsummoning).layout, mouse, gs);
    inittspelldlg(books.transport, bookof(schooltransport).layout, mouse, gs);
    initvspelldlg(books.vision, bookof(schoolvision).layout, mouse, gs);
}
