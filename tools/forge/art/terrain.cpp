#include "art/terrain.h"

#include "platform/sprite.h"

#include <cmath>

#include "art/citytiles.h"
#include "art/draw.h"
#include "art/rng.h"

namespace art {

namespace {

constexpr int S = cellsize;

// The floor's ground, the same under every variant so that they join.
canvas floorground() {
    canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            float n = fbm(float(x), float(y), 11, 12, 4, S);
            float m = noise(float(x), float(y), 29, 6, S);
            colour k = mix(scale(tone::floor, 0.72f), add(tone::floor, 4), n);
            if (m > 0.78f) k = add(k, -3);  // darker grit
            c.set(x, y, k);
        }
    return c;
}

void pebbles(canvas& c, rng& r, int n) {
    for (int i = 0; i < n; ++i) {
        float x = r.between(5, 31), y = r.between(5, 31), s = r.between(0.8f, 1.8f);
        ball(c, x + 0.6f, y + 0.8f, s + 0.3f, s * 0.8f + 0.3f, scale(tone::floor, 0.5f), 0);
        ball(c, x, y, s, s * 0.8f, mix(tone::floor, colour{30, 28, 24}, 0.5f));
    }
}

struct point {
    float x, y;
};

// A crack from an edge point to the junction, wandering between them but
// meeting the edge exactly, so the neighbour's crack continues it.
void crack(canvas& c, point a, point b, uint32_t seed, float width) {
    const int steps = 14;
    float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return;
    float nx = -dy / len, ny = dx / len;
    point prev = a;
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / steps;
        float wob = (noise(float(i) * 7, 0, seed, 3) - 0.5f) * 6 * std::sin(t * 3.14159f);
        point p{a.x + dx * t + nx * wob, a.y + dy * t + ny * wob};
        float wd = width * (0.75f + 0.25f * std::sin(t * 3.14159f));
        line(c, prev.x + 0.8f, prev.y + 0.9f, p.x + 0.8f, p.y + 0.9f, wd, add(tone::floor, 6));
        prev = p;
    }
    prev = a;
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / steps;
        float wob = (noise(float(i) * 7, 0, seed, 3) - 0.5f) * 6 * std::sin(t * 3.14159f);
        point p{a.x + dx * t + nx * wob, a.y + dy * t + ny * wob};
        float wd = width * (0.75f + 0.25f * std::sin(t * 3.14159f));
        line(c, prev.x, prev.y, p.x, p.y, wd, tone::dark);
        prev = p;
    }
}

// Edge points of the floor pattern: across to the right at mid height,
// down (and in from above) at two places.
constexpr point edgeleft{-0.5f, 18}, edgeright{36.5f, 18};
constexpr float kind1x = 11, kind2x = 25;

canvas floorvariant(int v) {
    static const int flags[floorvariants] = {0, 3, 24, 33, 34, 5, 6, 39, 39, 7, 25, 26, 19, 32, 2, 16, 4, 8, 1, 69};
    int f = flags[v];
    canvas c = floorground();
    rng r("floor", uint64_t(v));
    pebbles(c, r, v == 0 ? 3 : 2);
    point hub{18 + r.between(-3, 3), 18 + r.between(-3, 3)};
    std::vector<std::pair<point, float>> ends;
    if (f & 0x01) ends.push_back({edgeright, 2.2f});
    if (f & 0x02) ends.push_back({edgeleft, 2.2f});
    if (f & 0x04) ends.push_back({{kind1x, 36.5f}, 2.0f});
    if (f & 0x08) ends.push_back({{kind2x, 36.5f}, 2.8f});
    if (f & 0x10) ends.push_back({{kind1x, -0.5f}, 2.0f});
    if (f & 0x20) ends.push_back({{kind2x, -0.5f}, 2.8f});
    for (size_t i = 0; i < ends.size(); ++i)
        crack(c, ends[i].first, hub, uint32_t(v * 31 + int(i) * 7 + 3), ends[i].second);
    if (ends.size() == 1) {  // a crack that ends: a small sink hole at its end
        ball(c, hub.x, hub.y, 3.2f, 2.4f, tone::dark, 0.2f);
        ball(c, hub.x - 0.5f, hub.y - 0.6f, 2, 1.4f, colour{2, 2, 2}, 0);
    }
    if (f & 0x40) {  // the rare one: a glowing crystal in the crack
        for (int k = 0; k < 4; ++k) {
            float a = -1.9f + float(k) * 0.45f;
            float x1 = hub.x + std::cos(a) * 8, y1 = hub.y + std::sin(a) * 9;
            rod(c, hub.x, hub.y, x1, y1, 2.4f, colour{40, 22, 58});
            c.set(int(x1), int(y1), colour{60, 50, 63});
        }
    }
    return c;
}

canvas rockbody() {
    canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            float n = fbm(float(x), float(y), 5, 14, 4, S);
            float ridge = 1 - std::fabs(noise(float(x), float(y), 77, 9, S) * 2 - 1);
            colour k = mix(scale(tone::rock, 0.55f), add(tone::rock, 8), n);
            if (ridge > 0.9f) k = scale(k, 0.55f);  // seams between blocks
            else if (ridge > 0.8f) k = add(k, 3);    // their lit edges
            c.set(x, y, k);
        }
    return c;
}

// Metal tones: iron, bronze, mithril.
const colour metals[3][3] = {
    {{16, 18, 26}, {40, 42, 50}, {60, 62, 63}},  // iron: blue-black steel, bright edge
    {{36, 20, 4}, {56, 40, 8}, {63, 60, 30}},    // bronze: copper to gold
    {{12, 28, 48}, {30, 48, 63}, {56, 63, 63}},  // mithril: blue glow
};

void nugget(canvas& c, int metal, float x, float y, float s, rng& r) {
    const colour* m = metals[metal];
    if (metal == 0) {  // iron: angular chunks with rust
        std::vector<std::pair<float, float>> p;
        for (int k = 0; k < 6; ++k) {
            float a = float(k) * 1.047f + r.between(-0.3f, 0.3f);
            p.push_back({x + std::cos(a) * s * r.between(0.8f, 1.2f), y + std::sin(a) * s * r.between(0.7f, 1.1f)});
        }
        polygon(c, p, m[0]);
        line(c, x - s * 0.6f, y - s * 0.2f, x + s * 0.1f, y - s * 0.7f, 1.2f, m[2]);
        ball(c, x + s * 0.35f, y + s * 0.3f, 1.1f, 0.9f, colour{46, 18, 6}, 0.3f);  // rust
    } else if (metal == 1) {  // bronze: round gleaming lumps
        ball(c, x, y, s, s * 0.85f, m[1], 0.6f);
        c.set(int(x - s * 0.4f), int(y - s * 0.4f), m[2]);
    } else {  // mithril: upright crystals
        float hgt = s * 2.2f;
        polygon(c, {{x - s * 0.8f, y + s * 0.6f}, {x, y - hgt}, {x + s * 0.8f, y + s * 0.6f}}, m[1]);
        line(c, x - 0.3f, y - hgt + 1, x - 0.3f, y + s * 0.4f, 1, m[2]);
        polygon(c, {{x + 0.2f, y - hgt + 1.5f}, {x + s * 0.8f, y + s * 0.6f}, {x + 0.2f, y + s * 0.6f}}, m[0]);
    }
}

canvas oretile(int metal, int grade) {  // grade 0 poor, 1 medium, 2 rich
    canvas c(S, S);
    rng r("ore", uint64_t(metal * 3 + grade));
    int n = grade == 0 ? 3 : grade == 1 ? 6 : 10;
    float size = grade == 0 ? 2.8f : grade == 1 ? 3.1f : 3.6f;
    if (grade == 2) {  // a rich seam glows in the rock
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                float d = std::hypot(float(x) - 18, float(y) - 17) / 17;
                if (d < 1 && noise(float(x), float(y), 3, 4) > 0.35f + d * 0.5f)
                    c.blend(x, y, scale(metals[metal][0], 0.9f), 1);
            }
    }
    for (int i = 0; i < n; ++i) {
        float a = float(i) * 2.4f + r.between(0, 0.6f), rad = 3 + 10 * std::sqrt(float(i + 1) / float(n));
        float x = 18 + std::cos(a) * rad, y = 17 + std::sin(a) * rad * 0.85f;
        nugget(c, metal, x, y, size * r.between(0.8f, 1.15f), r);
    }
    outline(c, colour{3, 3, 3});
    return c;
}

canvas farm(int grade) {  // 0 poor, 1 medium, 2 rich
    canvas c(S, S);
    rng r("farm", uint64_t(grade));
    for (int y = 1; y < S - 1; ++y)
        for (int x = 1; x < S - 1; ++x) {
            float ex = std::fabs(float(x) - 17.5f), ey = std::fabs(float(y) - 17.5f);
            if (std::pow(ex / 17, 6.0f) + std::pow(ey / 17, 6.0f) > 1) continue;
            float furrow = 0.5f + 0.5f * std::sin(float(y) * 1.2f);
            c.set(x, y, mix(colour{10, 7, 4}, colour{17, 12, 6}, furrow * 0.7f + fbm(float(x), float(y), 9, 6, 2) * 0.3f));
        }
    const colour leaf[3] = {{36, 44, 10}, {14, 42, 8}, {10, 56, 10}};
    int rows = 5, per = grade == 0 ? 3 : grade == 1 ? 5 : 6;
    for (int row = 0; row < rows; ++row)
        for (int k = 0; k < per; ++k) {
            if (grade == 0 && r.below(3) == 0) continue;
            float x = 4.5f + (float(k) + (row % 2) * 0.5f) * (27.0f / float(per)), y = 5 + float(row) * 6.3f;
            x += r.between(-0.8f, 0.8f);
            if (grade == 2) {  // rich: fat mushroom caps
                line(c, x, y + 1, x, y + 3.5f, 1.2f, colour{48, 46, 36});
                ball(c, x, y, 2.6f, 1.8f, leaf[2], 0.6f);
                c.set(int(x - 1), int(y - 1), colour{40, 63, 30});
            } else if (grade == 1) {  // medium: sprouting tufts
                line(c, x, y + 2.5f, x - 1.5f, y - 1, 1, leaf[1]);
                line(c, x, y + 2.5f, x + 1.5f, y - 1, 1, leaf[1]);
                line(c, x, y + 2.5f, x, y - 1.5f, 1, add(leaf[1], 6));
            } else {  // poor: pale moss
                ball(c, x, y + 1, 2.1f, 1.4f, leaf[0], 0.5f);
            }
        }
    outline(c, colour{5, 4, 2});
    return c;
}

canvas hole(bool up) {
    canvas c(S, S);
    // The rim of rough stones.
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            float dx = (float(x) + 0.5f - 18) / 15.5f, dy = (float(y) + 0.5f - 18) / 13.5f;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > 1) continue;
            if (d > 0.72f) {
                float n = noise(float(x), float(y), 41, 3);
                c.set(x, y, mix(colour{16, 13, 10}, colour{34, 28, 20}, n * (dy < 0 ? 0.6f : 1.0f)));
            } else if (up) {  // light falls in from the level above
                float l = 1 - d / 0.72f;
                c.set(x, y, mix(colour{22, 20, 14}, colour{60, 56, 40}, l * (0.6f - dy * 0.4f)));
            } else {  // the dark of the level below
                c.set(x, y, mix(colour{1, 1, 2}, colour{9, 7, 6}, std::max(0.0f, -dy) * (1 - d)));
            }
        }
    if (up) {  // a ladder rising out of the hole
        colour wood{36, 22, 10};
        rod(c, 12, 31, 14.5f, 2, 2, wood);
        rod(c, 24, 31, 21.5f, 2, 2, wood);
        for (int k = 0; k < 5; ++k) {
            float y = 27 - float(k) * 5.5f, sh = float(k) * 0.55f;
            line(c, 12.6f + sh, y, 23.4f - sh, y, 1.3f, add(wood, 8));
        }
        polygon(c, {{18, 0}, {13, 6}, {23, 6}}, colour{63, 60, 40});  // the way up
    } else {  // steps going down into the dark
        for (int k = 0; k < 4; ++k) {
            float y = 11 + float(k) * 4.5f, w = 9 - float(k) * 1.8f;
            line(c, 18 - w, y, 18 + w, y, 1.6f, colour{float(24 - k * 5), float(20 - k * 4), float(15 - k * 3)});
        }
        polygon(c, {{18, 35}, {13, 29}, {23, 29}}, colour{50, 14, 10});  // the way down
    }
    outline(c, colour{2, 2, 2});
    return c;
}

canvas wallshape(int shape) {
    canvas c(S, S);
    rng r("wall", uint64_t(shape));
    // Each shape is a few big boulders of the rock face.
    struct boulder {
        float x, y, rx, ry;
    };
    static const std::vector<boulder> shapes[4] = {
        {{8, 8, 10, 8}, {24, 6, 12, 7}, {16, 14, 9, 6}},                 // 20: a crag along the top
        {{10, 28, 11, 8}, {27, 26, 10, 9}, {19, 22, 7, 6}},              // 21: a ridge along the bottom
        {{18, 18, 12, 11}, {12, 10, 6, 5}},                              // 22: a pillar in the middle
        {{7, 22, 7, 9}, {29, 12, 7, 9}, {25, 28, 5, 5}, {11, 8, 5, 4}},  // 23: scattered boulders
    };
    for (auto& b : shapes[shape]) {
        ball(c, b.x + 1.2f, b.y + 1.6f, b.rx, b.ry, colour{4, 3, 2}, 0);  // its shadow on the ground
        ball(c, b.x, b.y, b.rx, b.ry, tone::wall, 0.6f);
    }
    texture(c, uint32_t(40 + shape), 4, 3);
    outline(c, colour{3, 2, 1});
    return c;
}

}  // namespace

std::vector<frame> floorframes() {
    std::vector<frame> out;
    for (int v = 0; v < floorvariants; ++v) out.push_back(quantize(floorvariant(v)));
    return out;
}

std::vector<frame> tileframes() {
    std::vector<canvas> t(tile::drawn);
    t[tile::farmrich] = farm(2);
    t[tile::farmmedium] = farm(1);
    t[tile::farmpoor] = farm(0);
    for (int g = 0; g < 3; ++g)
        for (int m = 0; m < 3; ++m) t[size_t(tile::orefirst + 3 * g + m)] = oretile(m, 2 - g);
    t[tile::holeup] = hole(true);
    t[tile::holedown] = hole(false);
    for (int s = 0; s < citysizes; ++s) t[size_t(tile::cityfirst + s)] = citycanvas(s);
    t[tile::rock] = rockbody();
    for (int k = 0; k < 4; ++k) t[size_t(tile::wallfirst + k)] = wallshape(k);
    std::vector<frame> out;
    for (auto& c : t) out.push_back(quantize(c));
    // The spare tiles draw nothing.
    for (int k = tile::drawn; k < tile::count; ++k) out.push_back(quantize(canvas(cellsize, cellsize)));
    return out;
}

// The fog blob is the game's own dark-mask shape, so the two never differ.
const std::vector<uint8_t>& fogshape() {
    static const std::vector<uint8_t> shape = [] {
        std::vector<uint8_t> s(2500);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x) s[size_t(y * 50 + x)] = darkmaskpixel(x, y);
        return s;
    }();
    return shape;
}

}  // namespace art
