// The sound layer's voice bookkeeping (inside the layer only).
#pragma once

#include <cstdint>

struct SAMPLE;

// Starts sample on voice v: full volume, the pan, 11,025 Hz.
void startvoice(int32_t v, SAMPLE* sample, int32_t pan);
// Frees a sample of the mixer, first stopping any voice still playing it.
void freesample(SAMPLE*& sample);
// One mixer update now (one tick of sound).
void mixonce();
// The intro's part of closesound.
void freeintro();
