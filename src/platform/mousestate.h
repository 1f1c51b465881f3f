// The mouse as one loop pass sees it: every waiting loop calls trackmouse,
// then snapmouse into its owner's record, and tests the record.
#pragma once

#include <cstdint>

struct mousestate {
    int32_t x = 0, y = 0;         // pointer in screen pixels
    int32_t left = 0, right = 0;  // non-zero while held
};

// Sets nothing: the first snapmouse fills the record.
void makemousestate(mousestate& m);
// Copies the values trackmouse last read.
void snapmouse(mousestate& m);
// Starts the mouse layer; 1 when a driver answered.
int32_t mouseon(mousestate& m);
void mouseoff(mousestate& m);
// Takes the cursor off the screen for a moment, and puts it back.
void mouselift(mousestate& m);
void mousedrop(mousestate& m);
// The live pointer and left button, without the record.
int32_t livemousex(const mousestate& m);
int32_t livemousey(const mousestate& m);
int32_t livemouseleft(const mousestate& m);
