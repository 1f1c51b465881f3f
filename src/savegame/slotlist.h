// The list of the ten slots both dialogs show: row k (value k + 1) holds
// slot k's description, "<None>" for a slot without a file.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>

#include "savegame/savegame.h"
#include "toolkit/dialog.h"
#include "toolkit/listbox.h"

constexpr const char* emptyslottext = "<None>";

struct slotrows {
    bool exists[saveslots] = {};  // the slot has a file (not judged by its text)
    char text[saveslots][savedescriptionsize + 1] = {};
};

// Copies a text of at most savedescriptionsize characters into a buffer
// one longer, ended and zero-filled.
inline void copydescription(char* to, const char* from) {
    size_t n = from ? strnlen(from, savedescriptionsize) : 0;
    std::memset(to, 0, savedescriptionsize + 1);
    std::memcpy(to, from, n);
}

// The run loop both dialogs share: a key of the dialog (command from
// keycommand, 0 dropped) goes to the handler at once; otherwise the mouse,
// the music, the buttons (keep: which stay drawn down, as buttonpass asks)
// and the other controls, and an event to the handler. Ends when the
// handler answers 0.
void runslotloop(dialog& d, int32_t (*keycommand)(uint8_t), const std::function<int32_t()>& handle,
                 const std::function<bool(int, bool)>& keep, bool bars);

// Reads the ten descriptions and sets the list up: 10 rows at (x, y),
// 26 pixels high and 200 wide.
void fillslotlist(listbox& l, mousestate* mouse, int x, int y, slotrows& rows);
// Shows a new text in slot k's row.
void setslotrow(listbox& l, slotrows& rows, int k, const char* text);
