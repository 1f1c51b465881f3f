// anim\mainanim.fin: the start menu's three animations, 30 frames each (a
// 31st repeats the first and is never shown): a wall torch, a glowing
// crystal cluster and drops falling into a pool. Each frame carries the
// wall behind it, so it can be put on the screen as it stands.
#include <cmath>

#include "../finwriter.h"
#include "../layouts/shellscreen.h"

namespace forge::layouts {

namespace {

constexpr float tau = 6.2831853f;

// Adds light instead of mixing it, and does not clamp: a sum may pass 63.
rgbf add(rgbf c, rgbf d, float k) { return {c.r + d.r * k, c.g + d.g * k, c.b + d.b * k}; }

// Each part is drawn over the ones before it. Every sine of the phase takes a whole multiple of
// ph, so frame 30 would equal frame 0 and the loop closes without a jump.
void torch(paint& p, int f) {
    float ph = tau * float(f) / 30.0f;
    float sway = std::sin(ph * 2) * 2.5f + std::sin(ph * 5 + 1) * 1.2f;
    // Between 37 and 51 pixels, so the tip stays at rows 13 to 27, inside the rows the flame loop
    // visits.
    float tall = 44 + std::sin(ph * 3) * 5 + std::sin(ph * 7) * 2;
    float glow = 0.85f + 0.15f * std::sin(ph * 4 + 0.5f);
    // The warm light on the wall.
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            float d = std::hypot(float(x) - 48, float(y) - 50) / 55.0f;
            if (d < 1) p.at(x, y) = add(p.at(x, y), rgbf{22, 12, 3}, (1 - d) * (1 - d) * glow);
        }
    // The bracket and the cup.
    p.rect(45, 72, 51, 112, rgbf{30, 20, 8});
    p.rect(46, 72, 48, 112, rgbf{48, 34, 14});
    p.rect(36, 108, 60, 114, rgbf{34, 23, 9});
    for (int y = 62; y < 74; ++y) {
        int half = 14 - (y - 62) / 2;
        for (int x = 48 - half; x < 48 + half; ++x) p.at(x, y) = lerp(rgbf{56, 40, 16}, rgbf{24, 15, 5}, float(y - 62) / 12);
    }
    // The flame: a teardrop that sways and flickers.
    for (int y = 4; y < 66; ++y)
        for (int x = 20; x < 76; ++x) {
            float t = (64.0f - float(y)) / tall;  // 0 at the cup, 1 at the tip
            if (t < 0 || t > 1) continue;
            // The square of t holds the foot still and gives the tip the whole sway.
            float cx = 48 + sway * t * t;
            // The sine is near 0 at both ends, and the flame is widest, about 11 pixels either
            // side, a little above the middle. The added 1 keeps the divisor of dx above zero.
            float width = 13.0f * std::sin(3.1416f * std::pow(1 - t, 0.7f)) * (1 - t * 0.35f) + 1;
            float dx = std::fabs(float(x) - cx) / width;
            if (dx > 1) continue;
            float core = (1 - dx) * (1 - t * 0.8f);
            rgbf c = core > 0.55f ? rgbf{63, 60, 36} : core > 0.3f ? rgbf{63, 44, 10} : rgbf{52, 18, 3};
            p.blend(x, y, c, std::min(1.0f, (1 - dx) * 2.2f));
        }
}

void crystals(paint& p, int f) {
    float ph = tau * float(f) / 30.0f;
    float pulse = 0.6f + 0.4f * std::sin(ph);
    // x, y is the middle of the base, w the full width, and lean the sideways shift per pixel of
    // height: the first shard's tip sits 7 pixels to the right.
    struct shard {
        float x, y, w, h, lean;
    };
    const shard shards[5] = {{66, 92, 14, 70, 0.1f}, {46, 94, 11, 50, -0.35f}, {88, 94, 11, 56, 0.4f},
                             {30, 96, 8, 30, -0.6f}, {104, 96, 8, 34, 0.65f}};
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            float d = std::hypot(float(x) - 66, float(y) - 62) / 70.0f;
            if (d < 1) p.at(x, y) = add(p.at(x, y), rgbf{6, 14, 22}, (1 - d) * (1 - d) * pulse);
        }
    for (int i = 0; i < 5; ++i) {
        const shard& s = shards[i];
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                float t = (s.y - float(y)) / s.h;  // 0 base, 1 tip
                if (t < 0 || t > 1) continue;
                float cx = s.x + s.lean * (s.y - float(y));
                // Full width up to t = 0.8, then tapering: at t = 0.9 a shard 14 wide has half =
                // 3.5.
                float half = s.w * (t < 0.8f ? 1.0f : (1 - t) / 0.2f) / 2;
                float dx = (float(x) - cx) / half;
                if (std::fabs(dx) > 1) continue;
                float facet = dx < 0 ? 0.75f : 1.0f;
                float shine = 0.45f + 0.55f * pulse * (1 - t * 0.4f);
                rgbf c = shaded(rgbf{26, 46, 58}, facet * shine);
                // A sparkle running up each shard.
                float run = std::fmod(float(f) / 30.0f + float(i) * 0.23f, 1.0f);
                // run climbs a thirtieth of the shard per frame and wraps at 1; the 0.23 per shard
                // keeps the sparkles apart. Shard 3 at frame 15 has run = 0.19.
                if (std::fabs(t - run) < 0.05f && std::fabs(dx) < 0.4f) c = rgbf{60, 63, 63};
                p.at(x, y) = c;
            }
    }
    // The rock they grow from.
    for (int y = 92; y < p.h; ++y)
        for (int x = 10; x < 122; ++x) {
            // This comes after the shards because it darkens their feet. The wavy edge lies
            // between 87 and 97, but the loop starts at 92.
            float top = 92 + 5 * std::sin(float(x) * 0.2f);
            if (float(y) >= top) p.at(x, y) = shaded(p.at(x, y), 0.6f);
        }
}

// The drop falls in frames 0 to 14 and its rings spread from 15 on. The water is painted first, so
// drop and rings lie on top.
void pool(paint& p, int f) {
    const float cx = 48, cy = 74, rx = 40, ry = 12;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            float d = std::hypot((float(x) - cx) / rx, (float(y) - cy) / ry);
            if (d <= 1) {
                rgbf water = lerp(rgbf{4, 8, 14}, rgbf{9, 16, 24}, 1 - d);
                p.at(x, y) = water;
            } else if (d <= 1.12f) {
                p.at(x, y) = rgbf{20, 17, 13};
            }
        }
    // The wet rock above and the drop.
    for (int y = 0; y < 6; ++y)
        for (int x = 40; x < 56; ++x) p.at(x, y) = shaded(p.at(x, y), 0.7f);
    if (f < 15) {
        // The drop speeds up as it falls: row 4 at frame 0, 62.8 at frame 14, just within the
        // pool's upper edge at 62.
        float dy = 4 + float(f * f) * 0.3f;
        p.disc(cx, dy, 2.4f, rgbf{34, 48, 60});
        p.disc(cx - 0.7f, dy - 0.7f, 0.9f, rgbf{60, 63, 63});
    } else {
        float age = float(f - 15) / 15.0f;
        for (int ring = 0; ring < 2; ++ring) {
            // The second ring trails the first by 9 pixels. At frame 20 the radii are 12 and 3; at
            // frame 15 neither is above 0, so only water shows.
            float r = age * 36 - float(ring) * 9;
            if (r <= 0) continue;
            for (int a = 0; a < 360; a += 2) {
                float ang = float(a) * tau / 360.0f;
                int x = int(cx + std::cos(ang) * r), y = int(cy + std::sin(ang) * r * ry / rx);
                if (std::hypot((float(x) - cx) / rx, (float(y) - cy) / ry) < 0.98f)
                    p.blend(x, y, rgbf{40, 52, 60}, 0.9f * (1 - age));
            }
        }
    }
}

}  // namespace

paint startanimframe(int a, int f) {
    const animplace& at = startanims[a];
    paint p(at.w, at.h);
    // The wall is sampled at the animation's own place, not from 0, 0, so each animation gets its
    // own piece of it.
    for (int y = 0; y < at.h; ++y)
        for (int x = 0; x < at.w; ++x) p.at(x, y) = cavernat(at.x + x, at.y + y, startseed);
    if (a == 0) torch(p, f);
    else if (a == 1) crystals(p, f);
    else pool(p, f);
    return p;
}

FORGE_STEP(shell_mainanim) {
    std::vector<finpicture> pictures;
    // The pictures lie one animation after another, 31 each: frame f of animation a is picture a *
    // 31 + f.
    for (int a = 0; a < 3; ++a)
        for (int f = 0; f < 31; ++f) {
            paint p = startanimframe(a, f % 30);
            pictures.push_back({0, 0, p.w, p.h, quantize(p, gamepalette())});
        }
    out.write("anim\\mainanim.fin", finset(pictures));
}

}  // namespace forge::layouts
