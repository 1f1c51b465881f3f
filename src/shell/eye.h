// The eye on the main screen at (425,83): it turns toward the pointer.
// dlgs\meye.fin holds its ten frames, one per keypad direction (7 8 9 /
// 4 0 6 / 1 2 3), frame 0 looking at the player.
#pragma once

#include <cstdint>
#include <vector>

constexpr int eyex = 425, eyey = 83;
constexpr int eyeframecount = 10;

extern std::vector<uint8_t> eyeframes[eyeframecount];
extern int32_t eyewidth, eyeheight;
extern int32_t eyeshown;  // the frame drawn last; 0 at load (the layout shows it)

// The frame for a pointer at (x, y): one per 64 x 32 screen tile.
int eyeframeat(int x, int y);
// Reads the ten frames; false for a missing or damaged file (fewer than
// ten frames, sizes the file cannot hold). Frames past ten are ignored.
bool readeye(const char* name);
// Reads dlgs\meye.fin; a missing or damaged file ends the game.
void loadeye();
void freeeye();
// Turns the eye toward the pointer when its frame changes.
void updateeye(int x, int y);
