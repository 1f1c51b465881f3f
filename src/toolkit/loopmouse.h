// The mouse snapshot of the dialogs' loops: the values trackmouse last read,
// copied into the loop's record (snapmouse).
#pragma once

#include "platform/mousestate.h"

void loopsnap(mousestate& m);
// trackmouse, then loopsnap, until both buttons are up, so that a closing
// click does not reach the screen underneath.
void waitbuttonsup(mousestate& m);
