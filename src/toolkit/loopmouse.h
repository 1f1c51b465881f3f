// The dialogs' loops read the mouse with trackmouse, then snapmouse.
#pragma once

#include "platform/mousestate.h"

// trackmouse, then snapmouse, until both buttons are up, so that a closing
// click does not reach the screen underneath.
void waitbuttonsup(mousestate& m);
