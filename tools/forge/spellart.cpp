// The spells' own pictures: the crawling bug's frames (dlgs\bug.fin) and
// the eye that opens over a struck cell (spr\eye.spr).
//
// bug.fin is raw: 775 bytes the game skips (the picture-set magic and the
// palette), the frame count, then per frame 8 zero bytes, the width, the
// height and the pixels. Each frame faces up inside its inscribed circle;
// its first pixel is the transparent colour 0, which the art never uses.
// Frames 0-21 walk (the legs swing), 20-30 stand, turn and twitch.
#include <cmath>

#include "forge.h"
#include "paint.h"
#include "palette.h"
#include "sprwriter.h"

namespace forge {

namespace {

constexpr int bugsize = 32;
constexpr int bugframes = 31;

// A leg from the body at (x, y) at an angle (radians, 0 up), of a length.
void leg(paint& p, float x, float y, float angle, float length, rgbf c) {
    for (float t = 0; t <= length; t += 0.5f)
        p.disc(x + std::sin(angle) * t, y - std::cos(angle) * t, 0.8f, c);
}

bytes bugframe(int f) {
    const rgbf shell{20, 34, 12}, shine{38, 52, 22}, dark{8, 12, 4};
    paint p(bugsize, bugsize, rgbf{0, 0, 0});
    const float c = bugsize / 2.0f;
    // Legs: walking frames swing them through a stride, the others twitch.
    float phase = f <= 21 ? std::sin(float(f) / 21.0f * 6.2832f) * 0.45f : float((f - 20) % 3 - 1) * 0.12f;
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 3; ++k) {
            float base = float(side) * (0.9f + float(k) * 0.75f);
            float swing = (k % 2 ? -phase : phase) * float(side);
            leg(p, c + float(side) * 3.0f, c - 4.0f + float(k) * 4.0f, base + swing, 9.0f, dark);
        }
    // Body, head and a highlight on the shell.
    for (int y = 0; y < bugsize; ++y)
        for (int x = 0; x < bugsize; ++x) {
            float dx = (float(x) + 0.5f - c) / 6.0f, dy = (float(y) + 0.5f - c - 2.0f) / 9.0f;
            if (dx * dx + dy * dy < 1.0f) p.at(x, y) = lerp(shell, shine, std::max(0.0f, -dx - dy) * 0.8f);
            float hx = (float(x) + 0.5f - c) / 4.0f, hy = (float(y) + 0.5f - (c - 10.0f)) / 3.5f;
            if (hx * hx + hy * hy < 1.0f) p.at(x, y) = dark;
        }
    p.rect(int(c) - 1, int(c) - 6, int(c), int(c) + 10, dark);  // the wing line
    bytes px = quantize(p, gamepalette());
    // Outside the drawn bug: colour 0, the transparent one (quantize never
    // gives it, so the art keeps every other colour).
    for (int y = 0; y < bugsize; ++y)
        for (int x = 0; x < bugsize; ++x) {
            rgbf v = p.at(x, y);
            float dx = float(x) + 0.5f - c, dy = float(y) + 0.5f - c;
            if ((v.r + v.g + v.b) < 0.5f || dx * dx + dy * dy >= c * c) px[size_t(y * bugsize + x)] = 0;
        }
    px[0] = 0;
    return px;
}

bytes bugfile() {
    bytes out;
    putbytes(out, "lastcom");
    const palette& pal = gamepalette();
    out.insert(out.end(), pal.begin(), pal.end());
    put32(out, bugframes);
    for (int f = 0; f < bugframes; ++f) {
        for (int i = 0; i < 8; ++i) put8(out, 0);
        put32(out, bugsize);
        put32(out, bugsize);
        bytes px = bugframe(f);
        out.insert(out.end(), px.begin(), px.end());
    }
    return out;
}

// The eye: eight frames from closed to wide open, 36 x 36, transparent
// outside the lids.
std::vector<sprimage> eyeframes() {
    std::vector<sprimage> frames;
    const rgbf white{58, 56, 50}, iris{50, 8, 4}, pupil{2, 2, 2}, lid{30, 14, 24};
    for (int f = 0; f < 8; ++f) {
        paint p(36, 36);
        bytes mask(36 * 36, 0);
        const float open = float(f) / 7.0f;  // 0 closed, 1 wide
        const float halfh = 1.0f + open * 12.0f;
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 36; ++x) {
                float dx = (float(x) + 0.5f - 18.0f) / 16.0f;
                float edge = halfh * (1.0f - dx * dx);
                float dy = float(y) + 0.5f - 18.0f;
                if (std::fabs(dx) >= 1.0f || std::fabs(dy) > edge + 1.5f) continue;
                mask[size_t(y * 36 + x)] = 1;
                rgbf c = lid;
                if (std::fabs(dy) <= edge) {
                    float r = std::sqrt((float(x) + 0.5f - 18.0f) * (float(x) + 0.5f - 18.0f) + dy * dy);
                    c = r < 3.0f ? pupil : r < 8.0f ? lerp(iris, shaded(iris, 0.5f), r / 8.0f) : white;
                }
                p.at(x, y) = c;
            }
        bytes px = quantize(p, gamepalette());
        sprimage img;
        img.w = 36, img.h = 36, img.pixels = std::move(px), img.opaque = std::move(mask);
        frames.push_back(std::move(img));
    }
    return frames;
}

}  // namespace

}  // namespace forge

FORGE_STEP(spell_art) {
    out.write("dlgs\\bug.fin", forge::bugfile());
    out.write("spr\\eye.spr", forge::spriteset(forge::eyeframes()));
}
