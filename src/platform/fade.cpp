/*
 * Builds each fade as a list of complete frames in memory, then sends them to the DAC one after
 * another. The step functions touch no hardware, so a sequence can be examined without a screen.
 * The mixer is paused and resumed around each single write, not around a whole fade, so sound can
 * go on between frames. Palette pointers must reach 768 bytes, or 744 for the negative fade.
 */
#include "platform/fade.h"

#include <cstddef>

#include "platform/screen.h"
#include "platform/sound.h"

namespace {

// A step below 1 would never finish; it fades as 1.
int sanestep(int step) { return step < 1 ? 1 : step; }

void writeall(const palettebytes& p) { writepalette(0, 256, p.data()); }

}  // namespace

void writepalette(int32_t first, int32_t count, const uint8_t* triples) {
    pausemixer();
    writedac(first, count, triples);
    resumemixer();
}

std::vector<palettebytes> fadeoutsteps(const uint8_t* palette, int step) {
    step = sanestep(step);
    std::vector<palettebytes> out;
    palettebytes c(palette, palette + 768);
    // The frame is darkened before it is stored, so the first one is already a step down. With
    // step 10, t runs 0 to 60: seven frames, 70 units, enough to bring any 6-bit component to 0.
    for (int t = 0; t <= 64; t += step) {
        for (uint8_t& v : c)
            if (v) v = v - step <= 0 ? 0 : uint8_t(v - step);
        out.push_back(c);
    }
    return out;
}

std::vector<palettebytes> fadeinsteps(const uint8_t* palette, int step) {
    step = sanestep(step);
    std::vector<palettebytes> out;
    palettebytes c(768, 0);
    for (int t = 0; t <= 64; t += step) {
        for (size_t i = 0; i < 768; ++i)
            if (palette[i] >= c[i]) c[i] = uint8_t(c[i] + step < palette[i] ? c[i] + step : palette[i]);
        out.push_back(c);
    }
    // The loop already brings 6-bit components to their targets; this copy makes the end exact for
    // larger ones too.
    out.emplace_back(palette, palette + 768);
    return out;
}

void blackpalette() {
    static const uint8_t black[247 * 3] = {};
    pausemixer();
    writedac(1, 247, black);
    resumemixer();
}

void fadeout(const uint8_t* palette, int step) {
    for (const palettebytes& p : fadeoutsteps(palette, step)) writeall(p);
}

void fadein(const uint8_t* palette, int step) {
    for (const palettebytes& p : fadeinsteps(palette, step)) writeall(p);
}

std::vector<std::vector<uint8_t>> negativefadesteps(const uint8_t* palette) {
    constexpr size_t bytes = negativefadeentries * 3;
    std::vector<std::vector<uint8_t>> out;
    std::vector<uint8_t> now(bytes);
    for (size_t i = 0; i < bytes; ++i) now[i] = uint8_t(63 - (palette[i] & 63));
    out.push_back(now);
    // One unit a step towards the palette: 64 steps reach it from anywhere.
    for (int step = 0; step < 64; ++step) {
        // Components move independently: one of 10 starts at 53, arrives after 43 steps and then
        // holds still.
        for (size_t i = 0; i < bytes; ++i) {
            const uint8_t target = palette[i] & 63;
            if (now[i] > target) --now[i];
            else if (now[i] < target) ++now[i];
        }
        out.push_back(now);
    }
    out.emplace_back(bytes);
    for (size_t i = 0; i < bytes; ++i) out.back()[i] = palette[i] & 63;
    return out;
}

void fadefromnegative(const uint8_t* palette) {
    // Entries 0-247 only, one unit per retrace: the cursor's colours above
    // them stay as they are (the fade used to run all 256 in 17 big steps).
    for (const std::vector<uint8_t>& step : negativefadesteps(palette))
        writepalette(0, negativefadeentries, step.data());
}
