// The run-loop pattern every dialog follows, written once: the idle work of
// a pass, the passes over the controls, and the opening and closing of a
// modal dialog around its loop.
#pragma once

#include <cstdint>

#include "toolkit/dialog.h"

// Idle work that lives above the toolkit (the map's animations, the
// background music, the mine marker's colour cycle); the shell sets them.
struct dialogidlework {
    void (*anims)() = nullptr;       // idleanims
    void (*music)() = nullptr;       // musictick on the CD player
    void (*markcycle)() = nullptr;   // cyclemarkcolours
};
extern dialogidlework dialogidle;

// The idle work of one pass: animations, music, and an ambient sound when
// its timer has run out.
void idlepass();
// Ambient sound only.
void ambientpass();

// The passes over buttons, pictures, bars, text buttons and list boxes of
// one loop pass, with the mouse record already snapped. eventkind and
// command tell what happened. A right press on a picture sets rightpress.
void pollcontrols(dialog& d, int32_t& rightpress);
// Whether an event of this pass goes to the handler: not when it is the end
// of a right press on a picture (the mark is then cleared, so that later
// events are handled again).
bool eventforhandler(dialog& d, int32_t& rightpress);

// Ends a hidden-page redraw when one is open (a dialog opened inside one).
void endhiddenifopen();

// Opening a modal dialog: the layout, palette entries 1 to 247 when the
// dialog keeps its palette, then showdialog.
void opendialog(dialog& d);
// Its first half: the layout and the palette, not yet shown.
void loaddialogpalette(dialog& d);
// Closing it: wait for both buttons up, hide, close.
void closemodal(dialog& d);

// The template loops (no game dialog uses them).
int32_t rundialog(dialog& d);
int32_t rundialogbasic(dialog& d);
