// The default disc: the folder "cd" in the data folder stands for the game's
// CD. Its root holds the data track's files (intro.wav; the films come from
// their own step) and the audio tracks 2-6 as trackNN.wav: 2-4 background
// music, 5 victory, 6 defeat. All of it is composed here, deterministically:
// short tunes of pads, plucked strings and a lead over a few chords.
#include <cmath>
#include <cstdio>
#include <vector>

#include "forge.h"
#include "sounds_synth.h"

namespace forge {

namespace {

using namespace synth;

constexpr int musicrate = 22050;

double midi(double n) { return 440.0 * std::pow(2.0, (n - 69) / 12); }

struct tune {
    int root;                  // MIDI note of the key
    std::vector<int> scale;    // semitones
    std::vector<int> chords;   // scale degree of each bar's chord, cycled
    double bpm;
    double seconds;
    uint32_t seed;
    bool lead;                 // a melody over the arpeggio
    bool brass;                // a bright fanfare voice (victory)
    double arpdensity;         // share of eighth notes that sound
};

int note(const tune& p, int degree, int octave) {
    int n = int(p.scale.size());
    int o = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    int d = degree - o * n;
    return p.root + 12 * (octave + o) + p.scale[size_t(d)];
}

signal compose(const tune& p, int rate) {
    signal s = silence(rate, p.seconds + 3);
    noisegen g(p.seed);
    double beat = 60.0 / p.bpm;
    double bar = 4 * beat;
    int bars = int(p.seconds / bar);
    int lastlead = 0;
    for (int b = 0; b < bars; ++b) {
        int deg = p.chords[size_t(b) % p.chords.size()];
        double t = b * bar;
        bool finalbar = b == bars - 1;
        double padlen = finalbar ? bar + 2.5 : bar + 0.3;
        // Pad: the triad, soft and slow.
        for (int k = 0; k < 3; ++k) {
            double f = midi(note(p, deg + 2 * k, 0));
            tone(s, rate, t, padlen, f, f, wave::triangle, 0.10, 0.35, finalbar ? 1.2 : 0);
            tone(s, rate, t, padlen, f * 1.003, f * 1.003, wave::sine, 0.08, 0.5, finalbar ? 1.2 : 0);
        }
        // Bass on beats 1 and 3.
        for (int k = 0; k < (finalbar ? 1 : 2); ++k)
            pluck(s, rate, t + 2 * k * beat, finalbar ? 3.0 : 2 * beat, midi(note(p, deg, -2)), 0.5, 0.996,
                  p.seed + uint32_t(b * 2 + k));
        if (finalbar) break;
        // Arpeggio of eighth notes over the chord.
        for (int e = 0; e < 8; ++e) {
            if ((g.next() + 1) / 2 > p.arpdensity && e != 0) continue;
            static const int pattern[8] = {0, 2, 4, 2, 7, 4, 2, 4};
            int d = deg + pattern[(e + b) % 8];
            pluck(s, rate, t + e * beat / 2, 1.2, midi(note(p, d, 1)), 0.22, 0.993, p.seed * 31 + uint32_t(b * 8 + e));
        }
        // Lead: a chord tone or its neighbour every two beats, from the
        // second time round the chords on.
        if (p.lead && b >= int(p.chords.size())) {
            for (int k = 0; k < 2; ++k) {
                int choice = int((g.next() + 1) * 2.5);  // 0-4
                static const int steps[5] = {0, 2, 4, 1, 5};
                int d = deg + steps[choice % 5];
                if (std::abs(d - lastlead) > 4) d = lastlead + (d > lastlead ? 2 : -2);
                lastlead = d;
                double f = midi(note(p, d, 1));
                tone(s, rate, t + 2 * k * beat, 2 * beat, f, f, wave::sine, 0.16, 0.06, 0.9);
                tone(s, rate, t + 2 * k * beat, 2 * beat, 2 * f, 2 * f, wave::sine, 0.04, 0.06, 0.5);
            }
        }
        if (p.brass) {
            static const int call[4][4] = {{0, 2, 4, 7}, {4, 4, 2, 4}, {7, 4, 2, 0}, {0, 4, 7, 7}};
            for (int k = 0; k < 4; ++k) {
                double f = midi(note(p, deg + call[b % 4][k], 1));
                tone(s, rate, t + k * beat, beat * 0.95, f, f, wave::saw, 0.10, 0.03, 0.6);
            }
        }
    }
    if (p.brass) lowpass(s, rate, 4000);
    echo(s, rate, beat * 0.75, 0.25, 3);
    normalise(s, 0.7f);
    return s;
}

const std::vector<int> minor{0, 2, 3, 5, 7, 8, 10};
const std::vector<int> major{0, 2, 4, 5, 7, 9, 11};
const std::vector<int> dorian{0, 2, 3, 5, 7, 9, 10};

// Tracks 2-6.
const tune tunes[5] = {
    {57, minor, {0, 5, 2, 6}, 84, 30, 2, true, false, 0.6},        // A minor, the deep halls
    {62, dorian, {0, 3, 0, 6}, 96, 30, 3, true, false, 0.75},      // D dorian, the march of the diggers
    {52, minor, {0, 5, 2, 6, 0, 3, 4, 4}, 90, 32, 4, true, false, 0.7},  // E minor, the main theme
    {60, major, {0, 3, 4, 0}, 112, 16, 5, false, true, 0.8},       // C major, victory
    {50, minor, {0, 5, 3, 4}, 60, 16, 6, true, false, 0.35},       // D minor, defeat
};

// intro.wav: about the length of the intro, an ominous swell with a motif.
signal introsound() {
    constexpr int rate = 11025;
    signal s = silence(rate, 10.5);
    for (double f : {55.0, 82.4, 110.0})
        tone(s, rate, 0, 10.0, f, f * 1.01, wave::triangle, 0.25, 4.0, 0);
    static const int motif[6] = {69, 72, 76, 74, 72, 64};
    for (int k = 0; k < 6; ++k) pluck(s, rate, 1.5 + k * 0.9, 2.0, midi(motif[k]), 0.4, 0.995, 90 + uint32_t(k));
    for (double f : {220.0, 261.6, 329.6})
        tone(s, rate, 7.0, 3.4, f, f, wave::sine, 0.18, 1.5, 1.0);
    noise(s, rate, 0, 10.0, 150, 300, 0.15, 5.0, 0, 99);
    echo(s, rate, 0.4, 0.3, 3);
    lowpass(s, rate, 3000);
    normalise(s, 0.8f);
    s.resize(size_t(10.5 * rate));
    return s;
}

}  // namespace

FORGE_STEP(disc) {
    out.write("cd\\intro.wav", synth::wav8(introsound(), 11025));
    for (int k = 0; k < 5; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "cd\\track%02d.wav", k + 2);
        out.write(name, synth::wav16(compose(tunes[k], musicrate), musicrate));
    }
}

}  // namespace forge
