// The race dialog's animations: anim\qframe.fin holds the shared first
// frame (a dark stone arch, raw 200 x 160 bytes), and anim\<race>.anm the
// rest: a glow of the race's colour rises in the arch and the race's
// figure steps out of it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "../paint.h"
#include "anmwriter.h"

namespace forge {

namespace {

// Both sides are multiples of 4, as anmfile requires, and the 2000 blocks are not a power of two,
// which it would refuse.
constexpr int animw = 200, animh = 160, animframes = 32;

struct raceshape {
    const char* file;
    rgbf colour;
    // Pixels at scale 1. head is the head's radius; the body and limbs take fractions of width.
    float height, width, head;
    int feature;  // 0 none, 1 horns, 2 long ears, 3 beard, 4 spikes
};

const raceshape shapes[8] = {
    {"anim\\troll.anm", {0, 57, 40}, 112, 62, 13, 0},   {"anim\\human.anm", {55, 53, 15}, 96, 40, 11, 0},
    {"anim\\berg.anm", {10, 12, 63}, 102, 50, 12, 0},   {"anim\\gakkar.anm", {3, 3, 3}, 92, 44, 11, 4},
    {"anim\\nama.anm", {12, 49, 9}, 82, 34, 10, 2},     {"anim\\tarchon.anm", {55, 0, 0}, 104, 46, 12, 1},
    {"anim\\advar.anm", {63, 37, 0}, 94, 40, 11, 2},    {"anim\\dwarf.anm", {63, 13, 53}, 72, 54, 12, 3},
};

// The arch: rough stone around a dark opening.
paint arch() {
    paint p(animw, animh);
    for (int y = 0; y < animh; ++y)
        for (int x = 0; x < animw; ++x) {
            float n = smoothnoise(float(x), float(y), 9.0f, 1901) * 3 + noise(x, y, 1902) * 1.2f;
            p.at(x, y) = {14 + n, 12 + n, 10 + n};
        }
    for (int y = 0; y < animh; ++y)
        for (int x = 0; x < animw; ++x) {
            // An ellipse around (100, 150), 62 to each side and 128 high, so the opening peaks at
            // row 22; d is 1 on its edge. frameof repeats these numbers to keep the glow inside,
            // so change both together.
            float dx = (float(x) - 100) / 62, dy = (float(y) - 150) / 128;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d < 1 && y < 152) p.at(x, y) = rgbf{1.5f, 1.2f, 1.5f};
            else if (d < 1.1f && y < 152) p.at(x, y) = rgbf{26, 22, 17};
        }
    p.rect(0, 152, animw, animh, rgbf{20, 17, 13});
    return p;
}

// Distance from a point to a line segment. Clamping t measures from the nearer end, so a test
// against a radius gives a limb with round ends. The two ends must differ, since the squared
// length divides.
float capsule(float px, float py, float x0, float y0, float x1, float y1) {
    float dx = x1 - x0, dy = y1 - y0;
    float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

// The figure as a mask of body parts, then shaded: dark in front, the
// glow behind catching its outline, two eyes in the race's colour.
void figure(paint& p, const raceshape& s, float t, float scale) {
    const float cx = 100, foot = 150;
    const float H = s.height * scale, W = s.width * scale, r = s.head * scale;
    // For the dwarf at scale 1 (H = 72, r = 12) the hip is at 117.6, the shoulder at about 95.3
    // and the head's centre at 90, so the crown is at 78, exactly H above the foot.
    const float hip = foot - H * 0.45f, shoulder = foot - H * 0.76f, heady = foot - H + r;
    // The whole mask is filled before any pixel is coloured, since the rim test looks at
    // neighbours.
    std::vector<uint8_t> mask(size_t(animw) * animh, 0);
    auto at = [&](int x, int y) -> uint8_t& { return mask[size_t(y) * animw + size_t(x)]; };
    for (int y = 0; y < 152; ++y)
        for (int x = 0; x < animw; ++x) {
            float fx = float(x), fy = float(y);
            bool in = false;
            for (float side : {-1.0f, 1.0f}) {
                in |= capsule(fx, fy, cx + side * W * 0.17f, hip, cx + side * W * 0.2f, foot - 3) < W * 0.12f;
                in |= capsule(fx, fy, cx + side * W * 0.42f, shoulder + 3, cx + side * W * 0.56f, hip + H * 0.05f) <
                      W * 0.09f;
            }
            // Half the body's height is 0.62 of the distance from shoulder to hip, so it reaches
            // 0.12 of that past each and covers the joints.
            float ex = (fx - cx) / (W * 0.48f), ey = (fy - (shoulder + hip) / 2) / ((hip - shoulder) * 0.62f);
            in |= ex * ex + ey * ey < 1;
            in |= std::hypot(fx - cx, fy - heady) < r;
            in |= std::fabs(fx - cx) < r * 0.45f && fy > heady && fy < shoulder + 2;  // the neck
            switch (s.feature) {
            case 1:  // horns
                for (float side : {-1.0f, 1.0f})
                    in |= capsule(fx, fy, cx + side * r * 0.6f, heady - r * 0.6f, cx + side * r * 1.2f, heady - r * 1.7f) <
                          2.2f * scale;
                break;
            case 2:  // long ears
                for (float side : {-1.0f, 1.0f})
                    in |= capsule(fx, fy, cx + side * r * 0.8f, heady, cx + side * r * 2.0f, heady - r * 0.7f) < 2.0f * scale;
                break;
            // Half the beard's width is r at the head's centre and 0.75 r one radius lower.
            case 3:  // a broad beard
                in |= fy > heady && fy < shoulder + r * 1.6f && std::fabs(fx - cx) < r * (1.0f - (fy - heady) / (r * 4));
                break;
            case 4:  // a crest of spikes
                for (int k = -2; k <= 2; ++k)
                    in |= capsule(fx, fy, cx + float(k) * r * 0.35f, heady - r * 0.7f, cx + float(k) * r * 0.5f,
                                  heady - r * 1.45f) < 1.4f * scale;
                break;
            default: break;
            }
            if (in) at(x, y) = 1;
        }
    rgbf body = lerp(rgbf{1, 1, 1}, lerp(s.colour, rgbf{18, 15, 12}, 0.55f), t);
    rgbf rim = lerp(rgbf{2, 2, 2}, lerp(s.colour, rgbf{63, 60, 52}, 0.45f), t);
    // The outermost columns and the top row are left out so the neighbour tests stay inside the
    // mask.
    for (int y = 1; y < 151; ++y)
        for (int x = 1; x < animw - 1; ++x) {
            if (!at(x, y)) continue;
            // The pixel below is not tested, so undersides get no rim.
            bool edge = !at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1);
            float shade = 0.75f + 0.25f * (float(y) - (foot - H)) / H;
            p.at(x, y) = edge ? rim : shaded(body, shade);
        }
    // The eyes.
    rgbf eye = lerp(rgbf{1, 1, 1}, lerp(s.colour, rgbf{63, 63, 50}, 0.6f), t);
    for (float side : {-1.0f, 1.0f}) p.disc(cx + side * r * 0.38f, heady - r * 0.05f, 1.3f * scale, eye);
    // Its shadow on the floor.
    for (int x = int(cx - W * 0.7f); x < int(cx + W * 0.7f); ++x)
        for (int y = 151; y < 156; ++y)
            if (p.inside(x, y)) p.at(x, y) = shaded(p.at(x, y), 0.7f + 0.3f * (1 - t));
}

// Builds on a fresh arch, so nothing carries over from other frames. The glow is full from frame
// 16. The figure appears at frame 7 (k = 1/18, scale 0.83) and reaches full colour and size at
// frame 24, after which neither changes.
bytes frameof(const raceshape& s, int f) {
    paint p = arch();
    float t = float(f) / float(animframes - 1);
    float glow = std::min(1.0f, t * 2.0f);
    for (int y = 0; y < 152; ++y)
        for (int x = 0; x < animw; ++x) {
            float dx = (float(x) - 100) / 62, dy = (float(y) - 150) / 128;
            float d = std::sqrt(dx * dx + dy * dy);
            // The glow is strongest, 0.8, at the foot of the arch and fades to nothing at its
            // edge.
            if (d < 1) p.at(x, y) = lerp(p.at(x, y), shaded(s.colour, 0.45f), glow * (1 - d) * 0.8f);
        }
    if (f > 6) {
        float k = std::min(1.0f, float(f - 6) / 18.0f);
        figure(p, s, k, 0.82f + 0.18f * k);
    }
    return quantize(p, gamepalette());
}

}  // namespace

FORGE_STEP(shell_raceanims) {
    // These bytes are both the shared file and frames[0] of each race, so frame 1 is coded against
    // exactly what qframe.fin holds. The picture must therefore show nothing of a race.
    bytes first = quantize(arch(), gamepalette());
    out.write("anim\\qframe.fin", first);
    for (const raceshape& s : shapes) {
        std::vector<bytes> frames{first};
        for (int f = 1; f < animframes; ++f) frames.push_back(frameof(s, f));
        out.write(s.file, anmfile(frames, animw, animh));
    }
}

}  // namespace forge
