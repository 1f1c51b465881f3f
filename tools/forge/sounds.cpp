// sound.dbs: the game's 55 sound effects, synthesised. Each is a mono 8-bit
// WAV at 11,025 Hz; clicks and the refusal stay under 0.9 s so that they fit
// the small sample buffers, the longest (ambient, explosions, intro cues)
// stay a few seconds.
#include <array>
#include <cmath>
#include <functional>

#include "forge.h"
#include "sounds_synth.h"

namespace forge {

namespace {

using namespace synth;
// Passed to the synth calls and written into the WAV headers, so the samples and the stated
// playback rate agree; at 11,025 Hz a length of 0.2 s becomes 2205 samples.
constexpr int rate = 11025;
// Sets the loop over ids, the stored count and the size of the index, so the three stay in step
// when it changes.
constexpr int soundcount = 55;

signal drip(uint32_t seed, double pitch) {
    signal s = silence(rate, 0.2);
    tone(s, rate, 0.0, 0.12, pitch, pitch * 2.2, wave::sine, 0.8, 0.002, 0.03);
    noise(s, rate, 0.0, 0.02, 3000, 1500, 0.1, 0.001, 0.005, seed);
    echo(s, rate, 0.23, 0.45, 4);
    return s;
}

// With a decay of 0 the noise and the tone swell over a third or more of len, then hold until the
// release. The final low-pass runs over both, an octave above the noise's starting cut-off.
signal rumble(uint32_t seed, double len, double cutoff) {
    signal s;
    noise(s, rate, 0, len, cutoff, cutoff * 0.6, 0.9, len * 0.35, 0, seed);
    tone(s, rate, 0, len, 45, 38, wave::sine, 0.3, len * 0.4, 0);
    lowpass(s, rate, cutoff * 2);
    return s;
}

signal click(double pitch) {
    signal s;
    tone(s, rate, 0, 0.06, pitch, pitch * 0.8, wave::square, 0.6, 0.001, 0.012);
    return s;
}

signal blip(double f0, double f1, double len) {
    signal s;
    tone(s, rate, 0, len, f0, f1, wave::triangle, 0.7, 0.004, len / 3);
    tone(s, rate, 0, len, f0 * 2, f1 * 2, wave::sine, 0.2, 0.004, len / 5);
    return s;
}

// Higher partials are quieter and shorter, both in proportion to 1 / h: with len 0.9 the lowest
// decays over 0.45 s and the one at 2.76 over about 0.16 s. The uneven ratios give a metallic
// ring.
signal chime(double f, double len, uint32_t) {
    signal s;
    for (double h : {1.0, 2.76, 5.4}) tone(s, rate, 0, len, f * h, f * h, wave::sine, 0.5 / h, 0.002, len / (2 * h));
    return s;
}

// Ten sines start 0.06 * len apart and all ring until len. Their pitches step by equal ratios, k /
// 9 running from 0 at f0 to 1 at f1, so f1 below f0 gives a falling run; the seed only shifts each
// pitch by up to 3%.
signal shimmer(double f0, double f1, double len, uint32_t seed) {
    signal s;
    noisegen g(seed);
    for (int k = 0; k < 10; ++k) {
        double t = len * 0.6 * k / 10;
        double f = f0 * std::pow(f1 / f0, double(k) / 9) * (1 + 0.03 * g.next());
        tone(s, rate, t, len - t, f, f, wave::sine, 0.35, 0.01, 0.15);
    }
    return s;
}

signal clang(double f, uint32_t seed) {
    signal s;
    for (double h : {1.0, 2.3, 3.9, 5.1}) tone(s, rate, 0, 0.3, f * h, f * h * 0.99, wave::sine, 0.4 / h, 0.001, 0.08);
    noise(s, rate, 0, 0.05, 5000, 2000, 0.4, 0.001, 0.01, seed);
    return s;
}

signal gunshot(uint32_t seed, double body) {
    signal s;
    noise(s, rate, 0, 0.4, 4500, 400, 1.0, 0.001, 0.06, seed);
    tone(s, rate, 0, 0.15, body, body * 0.4, wave::sine, 0.8, 0.001, 0.04);
    echo(s, rate, 0.11, 0.3, 2);
    return s;
}

signal explosion(uint32_t seed, double len) {
    signal s;
    noise(s, rate, 0, len, 2500, 120, 1.0, 0.005, len / 3, seed);
    tone(s, rate, 0, len * 0.6, 80, 30, wave::sine, 0.9, 0.005, len / 4);
    return s;
}

// Adds t into s from time at (seconds), growing s as needed.
void mixin(signal& s, const signal& t, double at, float gain = 1.0f) {
    // The time must be zero or more, since a negative product has no valid size_t value.
    const size_t from = size_t(at * rate);
    // Taking the larger size keeps the rest of s when t ends earlier; added samples are zero,
    // which also fills a gap before from.
    s.resize(std::max(s.size(), from + t.size()), 0.0f);
    for (size_t i = 0; i < t.size(); ++i) s[from + i] += gain * t[i];
}

// Shots of several rounds, period apart.
signal burst(uint32_t seed, double body, int rounds, double period) {
    signal s;
    // A new seed per round keeps the noise from repeating exactly, and body climbs by 4% of its
    // first value per round. The shots outlast the periods used here, so their tails pile up; the
    // sum may pass 1 until normalise scales it.
    for (int k = 0; k < rounds; ++k) mixin(s, gunshot(seed + uint32_t(k), body * (1 + 0.04 * k)), k * period, 0.7f);
    return s;
}

signal zap(uint32_t seed, double f, double len) {
    signal s;
    tone(s, rate, 0, len, f, f * 0.6, wave::saw, 0.5, 0.002, len / 2);
    noise(s, rate, 0, len, 6000, 3000, 0.5, 0.002, len / 3, seed);
    for (int k = 0; k < 4; ++k) tone(s, rate, k * len / 4, len / 8, f * 3, f * 2, wave::square, 0.25, 0.001, 0.01);
    return s;
}

signal thud(double f, uint32_t seed) {
    signal s;
    tone(s, rate, 0, 0.3, f, f * 0.5, wave::sine, 0.9, 0.002, 0.07);
    noise(s, rate, 0, 0.15, 900, 200, 0.5, 0.001, 0.03, seed);
    return s;
}

signal arpeggio(std::initializer_list<double> notes, double step, double len, wave w) {
    signal s;
    double t = 0;
    for (double f : notes) {
        // Notes overlap, since each rings until the common end at len. The last must therefore
        // start before len: four notes 0.12 s apart in 1.2 s put it at 0.36 s, leaving 0.84 s.
        tone(s, rate, t, len - t, f, f, w, 0.4, 0.005, 0.3);
        t += step;
    }
    return s;
}

// Generic sounds: short ticks and blips, each its own pitch.
signal generic(int id) {
    // 7 and 23 share no factor, so ids less than 23 apart get different pitches, from 300 to 1114
    // Hz. Ids 18 and 41 both give 707 Hz, but the remainder by 3 makes one a click and the other a
    // blip.
    double f = 300 + 37.0 * ((id * 7) % 23);
    if (id % 3 == 0) return click(f * 2);
    if (id % 3 == 1) return blip(f, f * 1.5, 0.18);
    return blip(f * 1.2, f * 0.8, 0.22);
}

// Seeds are constants, so an id yields the same samples on each run. Amplitudes matter only
// against one another within a recipe, because soundbankimage scales the finished signal.
signal design(int id) {
    switch (id) {
        case 0: return drip(1, 900);                                     // ambient; main screen entered
        case 1: return shimmer(900, 1800, 0.6, 11);                       // the eye
        case 2: {                                                        // refusal
            signal s;
            tone(s, rate, 0, 0.14, 140, 130, wave::square, 0.6, 0.003, 0);
            // The second, lower buzz starts 0.04 s after the first ends; the filter follows both
            // so that it dulls them alike.
            tone(s, rate, 0.18, 0.14, 120, 110, wave::square, 0.6, 0.003, 0);
            lowpass(s, rate, 1800);
            return s;
        }
        case 4: return rumble(4, 1.6, 220);                               // ambient
        case 5: {                                                        // ambient: cave wind
            signal s;
            noise(s, rate, 0, 1.9, 500, 900, 0.8, 0.8, 0, 5);
            return s;
        }
        case 7: return shimmer(600, 2400, 0.8, 7);                        // enrich
        case 8: {                                                        // teleport, transfer
            signal s;
            tone(s, rate, 0, 0.9, 200, 1600, wave::sine, 0.6, 0.05, 0);
            signal sh = shimmer(1200, 2600, 0.9, 8);
            for (size_t i = 0; i < s.size() && i < sh.size(); ++i) s[i] += sh[i];
            return s;
        }
        case 10: case 15: case 17: {                                     // designer: ratchets
            signal s;
            for (int k = 0; k < 3; ++k) {
                // Id 10 clicks at 700, 850 and 1000 Hz; ids 15 and 17 shift all three up by 200
                // and 280 Hz.
                signal c = click(700 + 150 * k + 40 * (id - 10));
                for (size_t i = 0; i < c.size(); ++i) {
                    size_t at = size_t(k * 0.07 * rate) + i;
                    // The clicks start about 771 samples apart and last 661, so this resize also
                    // writes the zeros of the gap between them.
                    if (s.size() <= at) s.resize(at + 1, 0.0f);
                    s[at] += c[i];
                }
            }
            return s;
        }
        case 12: {                                                       // summon
            signal s;
            for (double f : {110.0, 164.8, 220.0, 277.2})
                tone(s, rate, 0, 1.3, f, f * 1.01, wave::triangle, 0.3, 0.5, 0);
            lowpass(s, rate, 1500);
            return s;
        }
        case 19: return rumble(19, 0.8, 600);                             // shipment
        case 20: return arpeggio({392, 523.3}, 0.1, 0.5, wave::triangle);
        case 21: return arpeggio({523.3, 659.3, 784, 1046.5}, 0.12, 1.2, wave::triangle);  // breakthrough
        case 22: {                                                       // weaken
            signal s;
            // Each step begins at the pitch the one before ended on: 500 to 420, 420 to 340, and
            // so on down to 180 Hz. At 0.25 s long and 0.18 s apart they overlap by 0.07 s.
            for (int k = 0; k < 4; ++k) tone(s, rate, k * 0.18, 0.25, 500 - 80 * k, 420 - 80 * k, wave::sine, 0.6, 0.01, 0.1);
            return s;
        }
        case 24: {                                                       // tunnel, hole
            signal s = thud(90, 24);
            signal t = thud(75, 25);
            size_t at = size_t(0.35 * rate);
            s.resize(std::max(s.size(), at + t.size()), 0.0f);
            for (size_t i = 0; i < t.size(); ++i) s[at + i] += t[i];
            return s;
        }
        case 25: return thud(60, 25);                                     // wall
        case 28: return shimmer(2400, 600, 0.9, 28);                      // invisibility
        case 29: return chime(1318.5, 0.9, 29);                           // map, scry
        case 30: {                                                       // ambient: a far bat
            signal s;
            for (int k = 0; k < 3; ++k) tone(s, rate, k * 0.09, 0.05, 3500, 2500, wave::sine, 0.25, 0.003, 0.02);
            // The echo must run before the drip is mixed in; afterwards it would repeat the drip,
            // which already carries its own echoes.
            echo(s, rate, 0.19, 0.4, 3);
            signal d = drip(30, 700);
            s.resize(std::max(s.size(), d.size()), 0.0f);
            for (size_t i = 0; i < d.size(); ++i) s[i] += 0.6f * d[i];
            return s;
        }
        case 31: {                                                       // mining: pick on rock
            signal s;
            for (int k = 0; k < 3; ++k) {
                signal c = clang(900 + 60 * k, 31 + k);
                size_t at = size_t(k * 0.22 * rate);
                s.resize(std::max(s.size(), at + c.size()), 0.0f);
                for (size_t i = 0; i < c.size(); ++i) s[at + i] += 0.7f * c[i];
            }
            return s;
        }
        case 33: {                                                       // raise, sink
            signal s = rumble(33, 1.2, 350);
            tone(s, rate, 0, 1.2, 70, 140, wave::saw, 0.2, 0.3, 0);
            lowpass(s, rate, 900);
            return s;
        }
        case 34: {                                                       // ambient: a deep gong far off
            signal s;
            for (double h : {1.0, 1.5, 2.1}) tone(s, rate, 0, 2.2, 65 * h, 64 * h, wave::sine, 0.5 / h, 0.05, 0.8);
            return s;
        }
        case 35: {                                                       // a bolt
            signal s;
            noise(s, rate, 0, 0.3, 3000, 6000, 0.6, 0.01, 0.08, 35);
            tone(s, rate, 0, 0.25, 1200, 500, wave::sine, 0.3, 0.005, 0.08);
            return s;
        }
        case 6: return zap(6, 300, 0.5);                                  // assault buggy
        case 9: {                                                        // bow: twang and whoosh
            signal s;
            pluck(s, rate, 0, 0.35, 196, 0.7, 0.996, 9);
            noise(s, rate, 0.02, 0.3, 1200, 4000, 0.3, 0.05, 0.1, 10);
            return s;
        }
        case 14: return burst(14, 150, 5, 0.09);                          // assault rifle
        case 16: {                                                       // sniper rifle: a sharp crack
            signal s = gunshot(16, 220);
            // The gunshot already holds two echoes, so this one repeats the whole cluster three
            // times, stretching it from 0.62 s to about 1.37 s.
            echo(s, rate, 0.25, 0.4, 3);
            return s;
        }
        case 26: return explosion(26, 1.4);                               // tank
        case 27: return explosion(27, 1.9);                               // artillery
        case 32: {                                                       // flintlock pistol: flash and bang
            signal s;
            noise(s, rate, 0, 0.08, 3000, 3000, 0.4, 0.001, 0.03, 32);
            mixin(s, gunshot(33, 90), 0.06);
            return s;
        }
        case 36: return burst(36, 180, 8, 0.06);                          // submachine gun
        case 37: return gunshot(37, 160);                                 // rifle
        case 39: return gunshot(39, 120);                                 // heavy rifle
        case 38: return explosion(38, 1.2);                               // cannon
        case 40: return gunshot(40, 200);                                 // pistol
        case 43: return shimmer(300, 1400, 0.7, 43);                      // a magic blob
        case 44: return explosion(44, 1.6);                               // devastate
        case 45: return clang(420, 45);                                   // melee
        case 46: return clang(510, 46);
        case 47: return thud(110, 47);
        case 48: {                                                       // rocket launch: a rising hiss
            signal s;
            noise(s, rate, 0, 0.9, 800, 5000, 0.8, 0.05, 0, 48);
            tone(s, rate, 0, 0.9, 120, 400, wave::saw, 0.2, 0.05, 0);
            lowpass(s, rate, 4000);
            return s;
        }
        case 49: return explosion(49, 1.5);                               // rocket hit
        case 50: {                                                       // catapult
            signal s;
            noise(s, rate, 0, 0.5, 400, 2500, 0.6, 0.3, 0, 50);
            // The thud lands 0.05 s after the whoosh has faded out at 0.5 s.
            mixin(s, thud(55, 51), 0.55);
            return s;
        }
        case 51: {                                                       // a city destroyed
            signal s = explosion(51, 2.0);
            for (int k = 0; k < 5; ++k) {
                signal t = thud(70 + 12 * k, 60 + k);
                // The thuds fall at 0.4, 0.65, 0.9, 1.15 and 1.4 s; the last ends at 1.7 s, inside
                // the 2 s explosion, so the length stays.
                size_t at = size_t((0.4 + 0.25 * k) * rate);
                s.resize(std::max(s.size(), at + t.size()), 0.0f);
                for (size_t i = 0; i < t.size(); ++i) s[at + i] += 0.5f * t[i];
            }
            return s;
        }
        case 52: {                                                       // intro cue: a boom
            signal s = explosion(52, 1.8);
            lowpass(s, rate, 700);
            return s;
        }
        case 53: {                                                       // intro cue: a gong
            signal s;
            for (double h : {1.0, 2.02, 2.9, 4.1}) tone(s, rate, 0, 2.4, 98 * h, 97 * h, wave::sine, 0.5 / h, 0.01, 0.9);
            return s;
        }
        case 54: {                                                       // intro cue: the closing chord
            signal s;
            for (double f : {130.8, 196.0, 261.6, 329.6, 392.0})
                tone(s, rate, 0, 2.5, f, f, wave::triangle, 0.25, 0.4, 1.2);
            lowpass(s, rate, 2500);
            return s;
        }
        // Ids 3, 11, 13, 18, 23, 41 and 42 end up here.
        default: return generic(id);
    }
}

}  // namespace

// The bank's layout: "wavfile", the count, 9-byte index entries {offset,
// length, 0}, then the WAV images in id order.
bytes soundbankimage() {
    // The images are built first because the index, which precedes them in the bank, needs their
    // sizes.
    std::vector<bytes> images;
    for (int id = 0; id < soundcount; ++id) {
        signal s = design(id);
        // Scaling comes after all mixing and filtering, since the sums can exceed 1 and wav8 would
        // clip them. The five ambient ids peak at 0.55 (byte 198 on the positive side), the others
        // at 0.85 (byte 236).
        normalise(s, id == 0 || id == 4 || id == 5 || id == 30 || id == 34 ? 0.55f : 0.85f);
        images.push_back(synth::wav8(s, rate));
    }
    bytes b;
    putbytes(b, "wavfile");
    put32(b, soundcount);
    // The first image follows 7 bytes of name, 4 of count and 55 entries of 9: 11 + 495 = 506.
    // Offsets count from the start of the bank.
    uint32_t offset = 11 + 9 * soundcount;
    for (const bytes& im : images) {
        put32(b, offset);
        put32(b, uint32_t(im.size()));
        put8(b, 0);
        offset += uint32_t(im.size());
    }
    // This must follow the order of the index loop with nothing between the images, or the offsets
    // no longer match.
    for (const bytes& im : images) b.insert(b.end(), im.begin(), im.end());
    return b;
}

}  // namespace forge

FORGE_STEP(sounds) { out.write("sound.dbs", forge::soundbankimage()); }
