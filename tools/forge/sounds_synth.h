// A small deterministic synthesiser for the forge's sound effects and the
// music of the default disc: float signals at a given rate, written out as
// PCM WAV images.
#pragma once

#include <cstdint>
#include <vector>

#include "forge.h"

namespace forge::synth {

using signal = std::vector<float>;

// A fixed-sequence generator for noise (the forge must be deterministic).
struct noisegen {
    uint32_t state;
    explicit noisegen(uint32_t seed) : state(seed * 2654435761u + 1) {}
    float next();  // -1 to 1
};

enum class wave { sine, square, saw, triangle };

// Adds a tone to s from time t0 (seconds): the pitch glides exponentially
// from f0 to f1 Hz over len seconds, with an attack and an exponential decay
// (decay = seconds to fall by 1/e; 0 = flat), at amplitude amp.
void tone(signal& s, int rate, double t0, double len, double f0, double f1, wave w, double amp, double attack,
          double decay);
// Adds noise through a one-pole low-pass whose cut-off glides from c0 to c1
// Hz, with the same envelope.
void noise(signal& s, int rate, double t0, double len, double c0, double c1, double amp, double attack,
           double decay, uint32_t seed);
// Adds a plucked string (Karplus-Strong) of frequency f.
void pluck(signal& s, int rate, double t0, double len, double f, double amp, double damping, uint32_t seed);
// Adds delayed, quieter copies of s onto itself (an echo in a cave).
void echo(signal& s, int rate, double delay, double feedback, int repeats);
// Scales s so that its peak is peak; fades the last few milliseconds out.
void normalise(signal& s, float peak);
// One-pole low-pass over the whole signal.
void lowpass(signal& s, int rate, double cutoff);

// Samples for len seconds at rate.
signal silence(int rate, double len);

// Mono PCM WAV images: 8-bit unsigned or 16-bit signed, with just the
// "fmt " and "data" chunks.
bytes wav8(const signal& s, int rate);
bytes wav16(const signal& s, int rate);

}  // namespace forge::synth
