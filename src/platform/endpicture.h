// The end-of-game screens (a race's victory, the defeat) and the banner
// shown while other players' moves are replayed.
#pragma once

#include <cstdint>

// The victory screen of a race (0-7); 0 when its picture cannot be shown,
// else 1 after a key.
int32_t showvictory(int32_t race);
// The defeat screen; 0 when dlgs\lose.fin cannot be shown.
int32_t showdefeat();
// Saves the 450 x 50 screen area at (5,405) and shows the replay banner
// there; a second call while one is held does nothing.
void showplaying();
// Puts the saved area back; nothing when none is held.
void hideplaying();
bool playingshown();

// The closing text reveal of the end screens (revealtext, in the plain
// font); empty: the text is shown at once, line by line.
extern void (*endtextreveal)(int32_t x, int32_t y, const char* text);

// The closing texts.
extern const char* const victorytext;
extern const char* const defeattext;
