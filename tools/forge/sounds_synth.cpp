/*
 * Builds sounds by adding sources into a float buffer, reworking the buffer as a whole and packing
 * it as a WAV image. Tones, noise and plucks grow the buffer as needed and add to what is there,
 * so they can overlap freely. Echo, low-pass and normalise change everything present so far, so
 * they belong after the sources they are meant to affect. Samples may pass 1 in between; the WAV
 * writers clamp whatever is still out of range.
 */
#include "sounds_synth.h"

#include <algorithm>
#include <cmath>

namespace forge::synth {

namespace {
constexpr double pi = 3.14159265358979323846;

double envelope(double t, double len, double attack, double decay) {
    // An attack of 0 starts at full level and skips the division. The decay below counts from t =
    // 0, not from the end of the attack, so a slow attack with a short decay never reaches 1.
    double e = attack > 0 && t < attack ? t / attack : 1.0;
    if (decay > 0) e *= std::exp(-t / decay);
    double tail = std::min(0.25, len / 4);  // a soft release: no click at the end
    if (t > len - tail) e *= std::max(0.0, (len - t) / tail);
    return e;
}

double shape(wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
        case wave::sine: return std::sin(2 * pi * p);
        case wave::square: return p < 0.5 ? 0.7 : -0.7;
        case wave::saw: return 2 * p - 1;
        case wave::triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    }
    return 0;
}

void ensure(signal& s, size_t n) {
    if (s.size() < n) s.resize(n, 0.0f);
}
}  // namespace

float noisegen::next() {
    // The arithmetic wraps at 32 bits by design. Dropping the low 8 bits, the least random in such
    // a generator, leaves 0 to 2^24 - 1, which maps to -1 up to just below 1.
    state = state * 1664525u + 1013904223u;
    return float(int32_t(state >> 8) - (1 << 23)) / float(1 << 23);
}

void tone(signal& s, int rate, double t0, double len, double f0, double f1, wave w, double amp, double attack,
          double decay) {
    size_t a = size_t(t0 * rate), n = size_t(len * rate);
    ensure(s, a + n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        double f = f0 == f1 ? f0 : f0 * std::pow(f1 / f0, t / len);
        // Summing the phase keeps the wave continuous while the pitch glides; a glide from 200 to
        // 1600 Hz passes about 566 Hz halfway. Both ends must be above zero for the ratio to work.
        phase += f / rate;
        s[a + i] += float(amp * envelope(t, len, attack, decay) * shape(w, phase));
    }
}

void noise(signal& s, int rate, double t0, double len, double c0, double c1, double amp, double attack,
           double decay, uint32_t seed) {
    size_t a = size_t(t0 * rate), n = size_t(len * rate);
    ensure(s, a + n);
    noisegen g(seed);
    // Two one-pole stages: a low cut-off gives a rumble, not a hiss.
    double y = 0, z = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        double c = c0 == c1 ? c0 : c0 * std::pow(c1 / c0, t / len);
        double k = 1 - std::exp(-2 * pi * c / rate);
        y += k * (g.next() - y);
        z += k * (y - z);
        // The last factor makes up for the level lost to a low cut-off: 2.5 at 600 Hz, about 1.6
        // at 5000 Hz.
        s[a + i] += float(amp * envelope(t, len, attack, decay) * z * (1.5 + 600 / c));
    }
}

void pluck(signal& s, int rate, double t0, double len, double f, double amp, double damping, uint32_t seed) {
    size_t a = size_t(t0 * rate), n = size_t(len * rate);
    ensure(s, a + n);
    size_t period = std::max<size_t>(2, size_t(rate / f + 0.5));
    std::vector<float> line(period);
    noisegen g(seed);
    // A softened burst: the string starts warm rather than buzzing.
    float prev = 0;
    for (auto& v : line) {
        prev = 0.5f * prev + 0.5f * g.next();
        v = prev;
    }
    size_t pos = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t nxt = (pos + 1) % period;
        float out = line[pos];
        // Averaging neighbours wears off the high frequencies first, and damping below 1 fades the
        // rest on each pass round the line.
        line[pos] = float(damping * 0.5 * (line[pos] + line[nxt]));
        pos = nxt;
        double t = double(i) / rate;
        s[a + i] += float(amp * out * envelope(t, len, 0.002, 0));
    }
}

void echo(signal& s, int rate, double delay, double feedback, int repeats) {
    size_t d = size_t(delay * rate);
    size_t n = s.size();
    ensure(s, n + d * size_t(repeats));
    // Running upwards in place, this reads samples that already hold echoes, so copy k has the
    // level feedback^k. The repeats only set how much room the copies get.
    for (size_t i = d; i < s.size(); ++i) s[i] += float(feedback) * s[i - d];
}

void lowpass(signal& s, int rate, double cutoff) {
    double k = 1 - std::exp(-2 * pi * cutoff / rate);
    double y = 0;
    for (float& v : s) {
        y += k * (v - y);
        v = float(y);
    }
}

void normalise(signal& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    // A silent signal has no peak to divide by and stays as it is.
    if (m > 0)
        for (float& v : s) v *= peak / m;
    size_t fade = std::min<size_t>(s.size(), 60);
    for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= float(i) / float(fade);
}

signal silence(int rate, double len) { return signal(size_t(len * rate), 0.0f); }

namespace {
bytes header(size_t datalen, int rate, int bits) {
    bytes b;
    putbytes(b, "RIFF");
    // The size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data chunk's head make 36.
    put32(b, uint32_t(36 + datalen));
    putbytes(b, "WAVE");
    putbytes(b, "fmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, 1);
    put32(b, uint32_t(rate));
    put32(b, uint32_t(rate * bits / 8));
    put16(b, uint32_t(bits / 8));
    put16(b, uint32_t(bits));
    putbytes(b, "data");
    put32(b, uint32_t(datalen));
    return b;
}
}  // namespace

bytes wav8(const signal& s, int rate) {
    bytes b = header(s.size(), rate, 8);
    for (float v : s) b.push_back(uint8_t(std::clamp(int(std::lround(128 + v * 127)), 0, 255)));
    return b;
}

bytes wav16(const signal& s, int rate) {
    bytes b = header(s.size() * 2, rate, 16);
    // Going through uint16_t stops the sign from spreading into the upper bits: -1 becomes 65535.
    for (float v : s) put16(b, uint32_t(uint16_t(int16_t(std::clamp(std::lround(v * 32767), -32768L, 32767L)))));
    return b;
}

}  // namespace forge::synth
