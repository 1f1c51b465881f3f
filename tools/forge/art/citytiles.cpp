/*
 * Paints a city of a given size on one 36 x 36 tile, finished or part way through its growth.
 * cityplanof fixes the layout, and citycanvas lays down paving, ring wall, houses and outline in
 * that order. The growth animation reads the same plan to time the houses and place its dust, so a
 * change to the plan alters both.
 */
#include "art/citytiles.h"

#include <algorithm>
#include <cmath>

#include "art/draw.h"

namespace art {

namespace {

constexpr int S = 36;
const colour roof{40, 14, 8}, slate{20, 22, 28};

// One house of a city: walls, a roof, windows (lit once it is finished).
void house(canvas& c, const citybuilding& b, bool lit = true) {
    const float x = b.x, y = b.y, w = b.w, h = b.h;
    colour wall{34, 30, 24};
    rect(c, int(x), int(y), int(x + w), int(y + h), wall);
    rect(c, int(x + w * 0.6f), int(y), int(x + w), int(y + h), scale(wall, 0.7f));  // shaded side
    // risinghouse works out this roof height again with the same two factors; if they differ, a
    // rising house starts too high or too low.
    float rh = b.tower ? w * 0.9f : w * 0.6f;
    polygon(c, {{x - 1, y}, {x + w / 2, y - rh}, {x + w + 1, y}}, b.roof);
    polygon(c, {{x + w / 2, y - rh}, {x + w + 1, y}, {x + w / 2, y}}, scale(b.roof, 0.7f));
    // The bounds hold windows inside the walls: the size 0 house gets one row at y 19, with
    // windows at x 15 and 18.
    for (float wy = y + 2; wy + 2 <= y + h - 1; wy += 3.5f)
        for (float wx = x + 1.5f; wx + 1 <= x + w - 1; wx += 3) c.set(int(wx), int(wy), lit ? colour{63, 52, 16} : colour{12, 10, 8});
}

// A house part way out of the ground: the whole house sunk by what is
// still to rise, cut at its base, over the slot it rises from.
void risinghouse(canvas& c, const citybuilding& b, float risen) {
    if (risen >= 1) {
        house(c, b);
        return;
    }
    if (risen <= 0) return;
    const int base = int(b.y + b.h);
    const int top = int(std::floor(b.y - (b.tower ? b.w * 0.9f : b.w * 0.6f)));
    // For the size 0 house at risen 0.5, base is 24 and the roof tip row 12, so sunk is 6: the tip
    // shows at row 18 and source rows from 18 down stay hidden.
    const int sunk = int(std::lround((1 - risen) * float(base - top)));
    canvas t(S, S);
    house(t, b, false);
    for (int j = 0; j < S; ++j)
        for (int i = 0; i < S; ++i)
            if (t.lit(i, j) && j + sunk < base) c.set(i, j + sunk, t.get(i, j));
    // The broken ground along the base.
    for (int i = int(b.x) - 1; i <= int(b.x + b.w); ++i) {
        c.set(i, base, colour{9, 7, 6});
        if ((i + base) % 3 == 0) c.set(i, base - 1 - (sunk > 2 ? 0 : 1), colour{26, 22, 17});
    }
}

}  // namespace

cityplan cityplanof(int size) {
    cityplan p;
    p.paving = 8 + float(std::clamp(size, 0, citysizes - 1)) * 2.3f;
    p.ringwall = size >= 4;
    // List order matters: later houses are painted over earlier ones, and the growth animation
    // starts them rising in this order.
    switch (size) {
    case 0:
        p.buildings = {{14, 17, 8, 7, roof, false}};
        break;
    case 1:
        p.buildings = {{9, 15, 8, 7, roof, false}, {19, 19, 8, 7, roof, false}};
        break;
    case 2:
        p.buildings = {{6, 14, 7, 7, roof, false},
                       {15, 10, 7, 7, slate, false},
                       {22, 18, 8, 7, roof, false},
                       {11, 21, 7, 6, roof, false}};
        break;
    case 3:
        p.buildings = {{15, 8, 6, 14, slate, true}, {5, 15, 7, 7, roof, false},  {23, 14, 7, 7, roof, false},
                       {8, 22, 7, 6, roof, false},  {21, 22, 7, 6, roof, false}};
        break;
    default:
        p.buildings = {{14.5f, 7, 7, 16, slate, true}, {5, 14, 6, 7, roof, false},  {25, 14, 6, 7, roof, false},
                       {7, 22, 6, 5, roof, false},     {23, 22, 6, 5, roof, false}, {1, 3, 4, 5, slate, true},
                       {31, 3, 4, 5, slate, true}};
        break;
    }
    return p;
}

canvas citycanvas(int size, const citystage& stage) {
    const cityplan plan = cityplanof(size);
    canvas c(S, S);
    // Paved ground under the buildings.
    const float pr = plan.paving * std::clamp(stage.paving, 0.0f, 1.0f);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            float d = std::hypot(float(x) - 18, (float(y) - 19) * 1.15f);
            if (d < pr) c.set(x, y, mix(colour{22, 19, 15}, colour{30, 26, 20}, noise(float(x), float(y), 17, 2.5f)));
        }
    const float q = std::clamp(stage.wall, 0.0f, 1.0f);
    if (plan.ringwall && q > 0) {  // a ring wall, laid round from two corners
        const colour stone{30, 28, 26};
        for (int k = 0; k < 2; ++k) {
            float y = k ? 27.5f : 6.5f;
            // At q 0.5 the top and bottom runs reach x 18 and the sides y 17; at 1 they meet and
            // close the ring.
            rod(c, 3, y, 3 + 30 * q, y, 2, stone);
            float x = k ? 3.f : 33.f;
            rod(c, x, 6.5f, x, 6.5f + 21 * q, 2, stone);
        }
    }
    // A building with no entry in stage.risen counts as finished, so an empty list gives every
    // house complete.
    for (size_t i = 0; i < plan.buildings.size(); ++i)
        risinghouse(c, plan.buildings[i], i < stage.risen.size() ? stage.risen[i] : 1.0f);
    outline(c, colour{4, 3, 3});
    return c;
}

}  // namespace art
