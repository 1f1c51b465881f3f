// main: the start-up in its fixed order, then the start menu; the program
// leaves only through quitgame (or a fatal exit).
#pragma once

#include <cstdint>

#include "shell/gameframe.h"

extern uint8_t debugmode;
extern uint8_t cdletter;  // the CD drive's letter, 0 without one

// saver\sound.cfg: byte 1 (0 low, above 0 normal), then byte 0 (0 off, 1
// keeps, above 1 normal). A byte the file does not hold changes nothing.
uint8_t soundmodefromcfg(const uint8_t* bytes, int count, uint8_t mode);
uint8_t readsoundcfg(const char* name, uint8_t mode);
// The command-line words, a later one winning.
void readwords(int argc, char** argv, startsettings& s);
// The handle test: how many of 12 opens of the file succeed at once (12
// when the file does not exist: there is nothing to test then).
int handletest(const char* name);

// The intro from the disc in the drive: the intro sound and, when the disc
// has them, the two films. A key skips what is left.
void playintrofromdisc(char letter);
// The whole program after the machine has booted.
[[noreturn]] void gamemain(int argc, char** argv);
// The one frame of the program (built by gamemain).
gameframe& theframe();
