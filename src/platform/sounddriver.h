// Our output driver for MikMod: its update mixes exactly one 60 Hz tick of
// sound with the library's software mixer and hands the frames to the
// machine's sound output.
#pragma once

struct MDRIVER;

MDRIVER* tickdriver();
