// Loading a dialog's layout: the compact form (beginning "dialog") or the
// text form, told apart by the first six bytes. A layout that cannot be
// opened or is damaged ends the game with a message naming it.
#pragma once

#include "toolkit/fdgrecords.h"

// Reads the layout named by layoutname and builds lines and controls; sets
// kind. A compact layout keeps its file open until closedialog.
void loadfdg(dialog& d);
// As loadfdg, telling what went wrong in place of ending the game.
fdgoutcome tryloadfdg(dialog& d);
// The compact form itself (loadfdg calls it once the magic is seen).
void readfdgbinary(dialog& d);

// The message a failed load ends the game with.
std::string fdgmessage(const dialog& d, const fdgoutcome& o);
