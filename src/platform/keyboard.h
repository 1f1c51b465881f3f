// The keyboard: an interrupt handler that queues key codes in a ring of 100,
// and the main line's reads of it, translated by a US-layout table.
//
// A key code is the set-1 make code, plus 128 for keys sent after 0xE0.
// Movement keys (digits without shift, cursor keys) flush what was typed
// after them, so that a held key does not go on moving things once it is
// let go.
#pragma once

#include <cstdint>

constexpr int keyringsize = 100;

extern uint8_t keyring[keyringsize];
extern int32_t keycounts[keyringsize];  // typematic repeat count beside each entry
extern uint8_t keyshifts[keyringsize];  // 1 beside an entry typed while shift was held
extern int32_t keywritepos, keyreadpos;
extern uint8_t keyready;     // 1 while the ring holds unread keys
extern uint8_t shiftdown;    // 1 while a shift key is held
extern uint8_t keyprefix;    // 128 after an 0xE0 byte
extern uint8_t keyinstalled;
extern uint8_t keytable[256];  // key code to character, 0 for none

// Installs the handler on the keyboard vector (first thing at start-up).
void installkeyboard();
void removekeyboard();
// The handler: one byte from the key port.
void keyinterrupt();

// 1 when a key is waiting; never blocks.
uint8_t keywaiting();
// Waits for a key and returns its character: 27 Esc, 13 Enter, 10 keypad
// Enter, letters (upper case with shift), '1'-'9' for the keypad and the top
// row, 'U' 'L' 'E' 'D' for the cursor keys, 0 for keys without one.
uint8_t getkey();
// The repeat count of the key last taken.
int32_t keyrepeats();
// The characters of the key last taken and of the one before it (no shift).
uint8_t lastkey();
uint8_t prevkey();

void buildkeytable();

// Back to the state at load (not installed, ring empty): for tests.
void resetkeyboardfortest();
