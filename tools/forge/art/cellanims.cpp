#include "art/cellanims.h"

#include <cmath>

#include "art/draw.h"
#include "art/races.h"
#include "art/rng.h"

namespace art {

const offset rotoroffsets[10] = {{-21, 16}, {-1, 21}, {15, 14}, {-29, -4}, {27, 0},
                                 {-19, -22}, {-1, -22}, {21, -22}, {0, 9}, {0, -23}};
const char rotordirections[10] = {'1', '2', '3', '4', '6', '7', '8', '9', 'd', 'u'};

namespace {

constexpr int S = 36;
constexpr float pi = 3.14159265f;
const colour steel{36, 38, 42}, wood{34, 21, 9}, ink{3, 3, 3};

// Rows 29-34 belong to the selection badge.
void keepbadgeclear(canvas& c) {
    for (int y = 29; y <= 34; ++y)
        for (int x = 0; x < S; ++x) c.clear(x, y);
}

frame finish(canvas& c) {
    keepbadgeclear(c);
    return quantize(c);
}

}  // namespace

std::vector<frame> pickframes() {
    // A pick swinging down onto the rock at the cell's upper right; chips
    // fly on the stroke.
    std::vector<frame> out;
    const int n = 5;
    for (int i = 0; i < n; ++i) {
        canvas c(S, S);
        float a = 3.6f - float(i) * 0.4f;  // raised behind to struck into the ground
        float px = 31, py = 7;              // the hands
        float hx = px + std::cos(a) * 12, hy = py + std::sin(a) * 12;
        rod(c, px, py, hx, hy, 2, wood);
        float tx = std::cos(a + pi / 2), ty = std::sin(a + pi / 2);
        rod(c, hx - tx * 5, hy - ty * 5, hx + tx * 5, hy + ty * 5, 2.2f, steel);
        c.set(int(hx + tx * 5), int(hy + ty * 5), colour{60, 60, 60});
        if (i == n - 1) {
            rng r("pickchips");
            for (int k = 0; k < 6; ++k) {
                float x = hx + tx * 5 + r.between(-5, 4), y = hy + ty * 5 + r.between(-6, 1);
                ball(c, x, y, 1, 1, colour{40, 34, 26}, 0.2f);
            }
        }
        outline(c, ink);
        out.push_back(finish(c));
    }
    return out;
}

std::vector<frame> bannerframes(int side) {
    // A pennant on a pole at the city's upper right, waving in four steps.
    std::vector<frame> out;
    colour k = racecolour(side), rim = racerim(side);
    for (int i = 0; i < 4; ++i) {
        canvas c(S, S);
        float ph = float(i) * pi / 2;
        for (int x = 0; x <= 12; ++x) {
            float t = float(x) / 12;
            float wave = std::sin(ph + t * 4) * 1.6f * t;
            float top = 2 + wave + t * 2, bot = 11 + wave - t * 2.5f;
            float light = 0.8f + 0.3f * std::cos(ph + t * 4);
            for (int y = int(std::ceil(top)); y <= int(bot); ++y) c.set(22 + x, y, scale(k, light));
        }
        rod(c, 21.5f, 1, 21.5f, 26, 1.6f, colour{44, 40, 30});
        ball(c, 21.5f, 1.2f, 1.4f, 1.4f, colour{63, 56, 20});
        outline(c, rim);
        out.push_back(finish(c));
    }
    return out;
}

std::vector<frame> beltframes(int metal) {
    // A conveyor running out of the mine toward the lower left, carrying
    // ore, under a wooden head frame with a turning wheel.
    static const colour ore[3] = {{58, 42, 8}, {30, 32, 36}, {30, 50, 63}};
    std::vector<frame> out;
    const int n = 6, pitch = 6;
    for (int i = 0; i < n; ++i) {
        canvas c(S, S);
        // The head frame.
        rod(c, 22, 3, 17, 24, 2, wood);
        rod(c, 22, 3, 30, 24, 2, wood);
        rod(c, 18.5f, 16, 28.5f, 16, 1.5f, wood);
        ball(c, 22, 5, 4, 4, colour{20, 20, 22}, 0.5f);
        float wa = float(i) * pi / 3 / 2;
        for (int s = 0; s < 3; ++s) {
            float a = wa + float(s) * pi / 3 * 2;
            line(c, 22, 5, 22 + std::cos(a) * 3.5f, 5 + std::sin(a) * 3.5f, 1, colour{44, 44, 48});
        }
        // The belt from (4, 26) up to (30, 18).
        float x0 = 3, y0 = 27, x1 = 31, y1 = 19;
        rod(c, x0, y0, x1, y1, 4, colour{14, 12, 10});
        line(c, x0, y0 - 1.5f, x1, y1 - 1.5f, 1, colour{26, 22, 18});
        float len = std::hypot(x1 - x0, y1 - y0);
        for (float d = float(i); d < len; d += pitch) {  // ore lumps ride down the belt
            float t = 1 - d / len;
            float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t - 2.5f;
            ball(c, x, y, 1.8f, 1.5f, ore[metal], 0.6f);
        }
        // Rollers at both ends.
        ball(c, x0, y0, 2, 2, steel, 0.5f);
        ball(c, x1, y1, 2, 2, steel, 0.5f);
        outline(c, ink);
        out.push_back(finish(c));
    }
    return out;
}

std::vector<frame> buildframes() {
    // A building site: scaffolding rises and a hammer strikes.
    std::vector<frame> out;
    const int n = 4;
    for (int i = 0; i < n; ++i) {
        canvas c(S, S);
        float top = 24 - float(i) * 4;
        rect(c, 9, int(top) + 2, 27, 27, colour{30, 26, 22});  // the rising wall
        for (int y = int(top) + 3; y < 27; y += 3)
            for (int x = 9 + ((y / 3) % 2) * 2; x < 27; x += 4) c.set(x, y, colour{20, 17, 14});
        rod(c, 7, 27, 7, top - 4, 1.5f, wood);  // the scaffold poles
        rod(c, 29, 27, 29, top - 4, 1.5f, wood);
        rod(c, 6, top - 1, 30, top - 1, 1.4f, wood);
        float a = (i % 2) ? -0.3f : -1.2f;  // the hammer
        float hx = 25 + std::cos(a) * 7, hy = top - 3 + std::sin(a) * 7;
        rod(c, 25, top - 3, hx, hy, 1.4f, wood);
        rod(c, hx - 1.5f, hy - 1.5f, hx + 1.5f, hy + 1.5f, 2.4f, steel);
        outline(c, ink);
        out.push_back(finish(c));
    }
    return out;
}

std::vector<frame> rotorframes() {
    // The cutting head of a digging machine, spinning, with a spray of chips
    // thrown back from the face it bites into. The three machines differ in
    // metal and teeth.
    static const colour body[3] = {{50, 34, 10}, {34, 36, 40}, {32, 48, 60}};
    static const int arms[3] = {3, 4, 6};
    std::vector<frame> out;
    for (int d = 0; d < 10; ++d)
        for (int k = 0; k < 3; ++k)
            for (int f = 0; f < 12; ++f) {
                canvas c(S, S);
                int na = arms[k];
                float spin = float(f) / 12 * (2 * pi / float(na));
                // Chips fly away from where the head digs: back toward the
                // machine's own cell.
                float bx = -float(rotoroffsets[d].x), by = -float(rotoroffsets[d].y);
                float bl = std::hypot(bx, by);
                if (bl > 0) bx /= bl, by /= bl;
                rng r("rotor", uint64_t((d * 3 + k) * 12 + f));
                for (int s = 0; s < 5; ++s) {
                    float t = r.between(8, 16), w = r.between(-0.6f, 0.6f);
                    float x = 18 + (bx - by * w) * t, y = 18 + (by + bx * w) * t;
                    ball(c, x, y, 0.9f, 0.9f, colour{38, 32, 24}, 0.2f);
                }
                ball(c, 18, 18, 9.5f, 9.5f, scale(body[k], 0.55f), 0.3f);  // the disc
                for (int a = 0; a < na; ++a) {
                    float ang = spin + float(a) * 2 * pi / float(na);
                    float ex = 18 + std::cos(ang) * 10, ey = 18 + std::sin(ang) * 10;
                    rod(c, 18, 18, ex, ey, k == 2 ? 2.2f : 3, body[k]);
                    float tx = std::cos(ang + 0.5f) * 12.5f, ty = std::sin(ang + 0.5f) * 12.5f;
                    polygon(c, {{ex, ey}, {18 + tx, 18 + ty}, {18 + std::cos(ang + 0.25f) * 9, 18 + std::sin(ang + 0.25f) * 9}},
                            add(body[k], 14));
                }
                ball(c, 18, 18, 3, 3, add(body[k], 8), 0.6f);
                c.set(17, 17, colour{63, 63, 58});
                outline(c, ink);
                out.push_back(quantize(c));  // a rotor may cover the badge rows: it stands in another cell
            }
    return out;
}

}  // namespace art
