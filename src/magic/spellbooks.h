// The four spell books: dialogs in which a human chooses a spell of one
// school, reads a spell's description (right click), or turns to another
// book. A spell button is enabled when the player can pay its book price
// and his research in the school's area offers it; the crawling bug walks
// over the open book.
#pragma once

#include <cstdint>

#include "toolkit/dialog.h"

struct gamestate;

// Schools in the order of the per-player book numbers (openbook, lastbook).
enum spellschool : uint8_t { schoolearth = 1, schoolsummoning = 2, schooltransport = 3, schoolvision = 4 };

// The books' answers besides a spell number.
constexpr int32_t bookearth = 100, booksummoning = 200, bookvision = 300, booktransport = 400, bookcancel = 99;

struct schoolbook {
    const char* layout;
    int buttons;               // spell buttons, ids 1 to N
    int area;                  // research area that sets the tier
    int32_t owncode;           // the answer that shows this book again
    int32_t defaultanswer;     // for events the table does not map
    const int16_t* costs;      // per button
    uint8_t tiers[6];          // buttons offered at research level 0-5
    uint8_t spells[14];        // per button, the spell it casts
    const char* const* texts;  // per button, the right click's description
};
const schoolbook& bookof(int school);
// The book number of a book's answer code (100 earth ... 300 vision).
int schoolofcode(int32_t code);

struct spellbook : dialog {
    gamestate* gs = nullptr;
    uint8_t school = schoolearth;
    uint8_t enabled[14] = {};
    int32_t rightpress = 0;
};
struct espelldlg : spellbook {};
struct sspelldlg : spellbook {};
struct tspelldlg : spellbook {};
struct vspelldlg : spellbook {};

void makeespelldlg(espelldlg& d);
void makesspelldlg(sspelldlg& d);
void maketspelldlg(tspelldlg& d);
void makevspelldlg(vspelldlg& d);
void initespelldlg(espelldlg& d, const char* layout, mousestate* mouse, gamestate* gs);
void initsspelldlg(sspelldlg& d, const char* layout, mousestate* mouse, gamestate* gs);
void inittspelldlg(tspelldlg& d, const char* layout, mousestate* mouse, gamestate* gs);
void initvspelldlg(vspelldlg& d, const char* layout, mousestate* mouse, gamestate* gs);

// Which buttons the current player may press (cost and tier).
void enablespellbuttons(spellbook& d);
// The answer to an event (key 0) or a key.
int32_t spellchoice(spellbook& d, uint8_t key);
// The description of the button in d.command, in text label 0.
void describespell(spellbook& d);
// Runs a loaded, shown book: a spell number, another book's code, its own
// code or 99.
int32_t runspellbook(spellbook& d, int first);
int32_t runespelldlg(espelldlg& d, int first);
int32_t runsspelldlg(sspelldlg& d, int first);
int32_t runtspelldlg(tspelldlg& d, int first);
int32_t runvspelldlg(vspelldlg& d, int first);

// The four books the casting opens, kept for the program's run.
struct spellbookset {
    espelldlg earth;
    sspelldlg summoning;
    tspelldlg transport;
    vspelldlg vision;
    spellbook& of(int school);
};
void initspellbooks(spellbookset& books, mousestate* mouse, gamestate* gs);
