#include "art/citygrowth.h"

#include <algorithm>
#include <cmath>

#include "art/citytiles.h"
#include "art/draw.h"
#include "art/rng.h"
#include "art/terrain.h"

namespace art {

namespace {

constexpr int S = cellsize;
constexpr int B = 3 * S;  // the cell and its neighbours; the cell's corner at (S, S)
constexpr float pi = 3.14159265f;

float smoothstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// 0 outside [a, b], rising to 1 at the middle and back.
float bump(float t, float a, float b) {
    if (t <= a || t >= b) return 0;
    return std::sin((t - a) / (b - a) * pi);
}

// A puff of dust at cell coordinates (cx, cy): a round, lit body whose
// rim thins to a stipple; density (0-1) shrinks the body into the stipple,
// so a settling puff turns to haze before it goes.
void puff(canvas& c, float cx, float cy, float r, float density) {
    if (r <= 0 || density <= 0) return;
    const colour shade{22, 18, 14}, lit{48, 42, 33};
    const float core = std::clamp(density * 1.25f - 0.25f, 0.0f, 1.0f) * 0.8f;
    for (int y = int(std::floor(cy - r)); y <= int(std::ceil(cy + r)); ++y)
        for (int x = int(std::floor(cx - r)); x <= int(std::ceil(cx + r)); ++x) {
            float dx = (float(x) + 0.5f - cx) / r, dy = (float(y) + 0.5f - cy) / r;
            float d2 = dx * dx + dy * dy;
            if (d2 >= 1) continue;
            if (std::sqrt(d2) > core && ((x + y) & 1)) continue;  // the thin rim
            float nz = std::sqrt(1 - d2);
            float l = std::clamp(-0.55f * dx - 0.6f * dy + 0.58f * nz, 0.0f, 1.0f);
            c.set(x + S, y + S, mix(shade, lit, l));
        }
}

// The stage of the buildings at time t (0 bare, 1 finished): the paving
// spreads first, then the buildings rise one after another, the ring wall
// being laid meanwhile.
citystage stageat(const cityplan& plan, float t) {
    citystage st;
    st.paving = smoothstep((t - 0.04f) / 0.34f);
    st.wall = smoothstep((t - 0.30f) / 0.45f);
    const size_t n = plan.buildings.size();
    for (size_t j = 0; j < n; ++j) {
        float start = 0.16f + (n > 1 ? 0.48f * float(j) / float(n - 1) : 0.2f);
        st.risen.push_back(smoothstep((t - start) / 0.28f));
    }
    return st;
}

canvas growthcanvas(int size, float t) {
    const cityplan plan = cityplanof(size);
    const citystage st = stageat(plan, t);
    canvas c(B, B);
    paste(c, citycanvas(size, st), S, S);
    // Dust thrown up where each building breaks out of the floor, and
    // stones flung from it.
    for (size_t j = 0; j < plan.buildings.size(); ++j) {
        const citybuilding& b = plan.buildings[j];
        float r = st.risen[j];
        float kick = bump(r, 0, 1.12f);
        if (kick <= 0) continue;
        float base = b.y + b.h;
        puff(c, b.x - 0.5f, base - 1, 2.5f + 2.5f * kick, 0.95f * kick);
        puff(c, b.x + b.w + 0.5f, base - 1, 2.5f + 2.5f * kick, 0.95f * kick);
        rng stones("citystones", uint64_t(size * 16) + j);
        for (int k = 0; k < 3; ++k) {
            float side = k == 1 ? 0.0f : (k == 0 ? -1.0f : 1.0f);
            float vx = side * stones.between(4, 8) + stones.between(-1.5f, 1.5f), vy = stones.between(7, 11);
            float x = b.x + b.w / 2 + side * b.w / 2 + vx * r, y = base - 1 - vy * r + 9 * r * r;
            if (r > 0.05f && r < 0.95f) {
                c.set(int(x) + S, int(y) + S, colour{16, 13, 10});
                c.set(int(x) + S, int(y) + S - 1, colour{34, 29, 22});
            }
        }
    }
    // The cloud of the whole site: the ground stirs where the city will
    // stand, then a ring of puffs swells round it, drifts out and up, and
    // settles as the city stands.
    const float stir = bump(t, 0, 0.42f);
    if (stir > 0) {
        rng r("citystir", uint64_t(size));
        const float spread = plan.paving * (0.25f + 0.45f * stir);
        for (int k = 0; k < 6; ++k) {
            float a = float(k) * 1.047f + r.between(-0.4f, 0.4f), reach = k ? spread * r.between(0.6f, 1.0f) : 0;
            float rad = (2.4f + 0.3f * float(size)) * (0.6f + 0.7f * stir) * r.between(0.8f, 1.15f);
            puff(c, 18 + std::cos(a) * reach, 20 + std::sin(a) * reach * 0.7f - 3 * t, rad, stir);
        }
    }
    const float dust = bump(t, 0.08f, 0.94f);
    if (dust > 0) {
        rng r("citydust", uint64_t(size));
        const int n = 7 + 2 * size;
        const float ring = plan.paving + 2 + 4 * t;
        for (int k = 0; k < n; ++k) {
            float a = float(k) / float(n) * 2 * pi + r.between(-0.3f, 0.3f);
            float reach = ring * r.between(0.85f, 1.1f);
            float x = 18 + std::cos(a) * reach, y = 20 + std::sin(a) * reach * 0.8f - 3 * t;
            float rad = (2.6f + 0.5f * float(size)) * (0.5f + 0.7f * dust) * r.between(0.8f, 1.2f);
            puff(c, x, y, rad, dust * r.between(0.8f, 1.0f));
        }
    }
    return c;
}

// The frame of a canvas of the cell and its neighbours, cut to what is
// drawn and placed by its offsets from the cell's corner.
frame trimmed(const canvas& c) {
    int x0 = B, y0 = B, x1 = -1, y1 = -1;
    for (int y = 0; y < B; ++y)
        for (int x = 0; x < B; ++x)
            if (c.lit(x, y)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    if (x1 < 0) return quantize(canvas(S, S));  // the bare floor of the cell
    canvas t(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (c.lit(x, y)) t.set(x - x0, y - y0, c.get(x, y));
    return quantize(t, x0 - S, y0 - S);
}

}  // namespace

std::vector<frame> citygrowthframes(int size) {
    std::vector<frame> out;
    out.push_back(quantize(canvas(S, S)));
    for (int i = 1; i < citygrowthcount - 1; ++i) out.push_back(trimmed(growthcanvas(size, float(i) / float(citygrowthcount - 1))));
    // The last frame is the finished tile itself, so the map shows no jump
    // when it is drawn again.
    canvas last(B, B);
    paste(last, citycanvas(size), S, S);
    out.push_back(trimmed(last));
    return out;
}

}  // namespace art
