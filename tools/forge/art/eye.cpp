/*
 * Paints the eye in layers on one opaque canvas: stone socket, lids and eyeball, then iris, slit
 * and glint shifted toward the gaze. Both eye passes use the same almond formula, so they must be
 * changed together. eyeframes collects the ten directions in keypad order.
 */
#include "art/eye.h"

#include <cmath>

#include "art/draw.h"

namespace art {

frame eyeframe(int k) {
    if (k == 5) k = 0;
    // Keypad digit to gaze direction.
    static const int gx[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
    // Rows grow downward, so 1 2 3 look toward +1 and 7 8 9 toward -1.
    static const int gy[10] = {0, 1, 1, 1, 0, 0, 0, -1, -1, -1};
    canvas c(eyew, eyeh);
    // The stone socket fills the whole frame: it is drawn opaque.
    for (int y = 0; y < eyeh; ++y)
        for (int x = 0; x < eyew; ++x) {
            float n = fbm(float(x), float(y), 91, 8, 3);
            float d = std::hypot((float(x) - 24) / 24, (float(y) - 18) / 18);
            c.set(x, y, scale(mix(colour{10, 9, 8}, colour{24, 21, 18}, n), 1.1f - 0.5f * d));
        }
    const float cx = 24, cy = 18, ax = 19, ay = 10;
    // Lids: the almond of the eye, lit from above.
    for (int y = 0; y < eyeh; ++y)
        for (int x = 0; x < eyew; ++x) {
            // u runs from -1 to 1 between the eye's corners. The half opening is a parabola: 10 at
            // the middle, 7.5 at u = 0.5, 0 at the corners.
            float u = (float(x) + 0.5f - cx) / ax;
            if (std::fabs(u) >= 1) continue;
            float half = ay * (1 - u * u);
            float v = float(y) + 0.5f - cy;
            if (std::fabs(v) <= half + 2.5f && std::fabs(v) > half)
                c.set(x, y, v < 0 ? colour{30, 20, 16} : colour{14, 9, 8});
            else if (std::fabs(v) <= half) {
                float shade = 0.75f + 0.25f * (1 - std::fabs(u)) - (v < 0 ? 0.25f * (1 + v / half) * 0.5f : 0);
                c.set(x, y, scale(colour{56, 52, 40}, shade));
            }
        }
    // Iris and pupil, moved toward the gaze, kept inside the almond.
    float ix = cx + float(gx[k]) * 8, iy = cy + float(gy[k]) * 3.5f;
    for (int y = 0; y < eyeh; ++y)
        for (int x = 0; x < eyew; ++x) {
            float u = (float(x) + 0.5f - cx) / ax;
            if (std::fabs(u) >= 1) continue;
            float half = ay * (1 - u * u), v = float(y) + 0.5f - cy;
            // Clips the iris to the opening, so the lids cover it when the gaze moves up or down.
            if (std::fabs(v) > half) continue;
            float dx = float(x) + 0.5f - ix, dy = float(y) + 0.5f - iy;
            float r = std::hypot(dx, dy);
            if (r < 7.5f) {
                float t = r / 7.5f;
                colour iris = mix(colour{63, 40, 4}, colour{44, 10, 2}, t);
                // The slit narrows from a half width of 1.6 at the centre to about 0.7 near the
                // iris's edge.
                if (std::fabs(dx) < 1.6f * (1 - t * 0.6f) && r < 7) iris = colour{2, 1, 1};  // the slit
                c.set(x, y, iris);
            }
        }
    // Set last, and relative to the iris, so the glint follows the gaze.
    c.set(int(ix) - 3, int(iy) - 3, colour{63, 63, 56});  // the glint
    c.set(int(ix) - 2, int(iy) - 3, colour{63, 63, 56});
    return quantize(c);
}

std::vector<frame> eyeframes() {
    std::vector<frame> f;
    for (int k = 0; k < 10; ++k) f.push_back(eyeframe(k));
    return f;
}

}  // namespace art
