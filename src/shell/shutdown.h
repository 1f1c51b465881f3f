// The two ways the program ends: quitting from the start menu, and a mouse
// driver that does not answer at start-up.
#pragma once

[[noreturn]] void quitgame();
[[noreturn]] void mousefailexit();
