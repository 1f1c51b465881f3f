#include "platform/fade.h"

#include <cstddef>

#include "platform/screen.h"
#include "platform/sound.h"

namespace {

// A step below 1 would never finish; it fades as 1.
int sanestep(int step) { return step < 1 ? 1 : step; }

void writeall(const palettebytes& p) {
    pausemixer();
    writedac(0, 256, p.data());
    resumemixer();
}

}  // namespace

std::vector<palettebytes> fadeoutsteps(const uint8_t* palette, int step) {
    step = sanestep(step);
    std::vector<palettebytes> out;
    palettebytes c(palette, palette + 768);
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
