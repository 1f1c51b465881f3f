/*
 * Paints shapes and noise straight onto a canvas. The shape routines walk the pixels of a bounding
 * box, test each pixel's centre at x + 0.5, y + 0.5, and set those inside; line and rod share one
 * stroke routine and differ only in shading. The noise is a hash of lattice points blended
 * smoothly, which fbm sums at several scales and texture adds to pixels already drawn. Later calls
 * paint over earlier ones, so callers draw back to front and outline last.
 */
#include "art/draw.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

uint32_t hash3(int x, int y, uint32_t s) {
    // The casts let negative coordinates wrap and the products overflow in unsigned arithmetic,
    // where that is defined.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + s * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float lattice(int x, int y, uint32_t seed, int n) {
    // The second modulo brings negative coordinates into range: with n = 8, x = -1 gives -1, then
    // 7, the neighbour of 0 across the seam.
    if (n > 0) x = ((x % n) + n) % n, y = ((y % n) + n) % n;
    return float(hash3(x, y, seed) & 0xFFFF) / 65535.0f;
}

float smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float noise(float x, float y, uint32_t seed, float cell, int period) {
    // The period must hold a whole number of cells or the seam would show, so the cell is
    // stretched to fit: period 32 with cell 5 gives 6 cells of 5.33.
    int n = period > 0 ? std::max(1, int(std::lround(float(period) / cell))) : 0;
    if (n > 0) cell = float(period) / float(n);
    float fx = x / cell, fy = y / cell;
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    float tx = smooth(fx - float(ix)), ty = smooth(fy - float(iy));
    float a = lattice(ix, iy, seed, n), b = lattice(ix + 1, iy, seed, n);
    float c = lattice(ix, iy + 1, seed, n), d = lattice(ix + 1, iy + 1, seed, n);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Dividing by the summed weights (1 + 0.5 + 0.25 = 1.75 for three octaves) keeps the result in
// 0..1. Octaves must be at least 1, or this is 0 / 0.
float fbm(float x, float y, uint32_t seed, float cell, int octaves, int period) {
    float sum = 0, amp = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * noise(x, y, seed + uint32_t(o) * 977u, cell, period);
        total += amp;
        amp *= 0.5f;
        cell = std::max(1.0f, cell / 2);
    }
    return sum / total;
}

void rect(canvas& c, int x0, int y0, int x1, int y1, colour k) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) c.set(x, y, k);
}

void ball(canvas& c, float cx, float cy, float rx, float ry, colour k, float light) {
    // The radii are divisors below.
    if (rx <= 0 || ry <= 0) return;
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
            float d2 = dx * dx + dy * dy;
            if (d2 > 1) continue;
            float nz = std::sqrt(1 - d2);
            // Light from the upper left and a little in front.
            float l = std::max(0.0f, -0.55f * dx - 0.6f * dy + 0.58f * nz);
            // With the default light of 0.45 the factor runs from 0.55 on the unlit rim to about
            // 1.27 where the surface faces the light.
            c.set(x, y, scale(k, (1 - light) + light * 1.6f * l));
        }
}

void ellipse(canvas& c, float cx, float cy, float rx, float ry, colour k) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1) c.set(x, y, k);
        }
}

namespace {

// Distance from p to the segment and the side (-1..1) across it.
float segdist(float px, float py, float x0, float y0, float x1, float y1, float& across) {
    float vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
    // Clamping t to the segment is what rounds the ends; a segment of no length is treated as a
    // point.
    float t = len2 > 0 ? std::clamp(((px - x0) * vx + (py - y0) * vy) / len2, 0.0f, 1.0f) : 0;
    float qx = x0 + t * vx - px, qy = y0 + t * vy - py;
    float len = std::sqrt(len2);
    // Signed distance in pixels, positive on the right hand when going from the first point to the
    // second. Swapping a rod's ends therefore swaps its bright and dark sides.
    across = len > 0 ? (qx * vy - qy * vx) / len : 0;
    return std::sqrt(qx * qx + qy * qy);
}

void stroke(canvas& c, float x0, float y0, float x1, float y1, float width, colour k, bool shaded) {
    float r = width / 2;
    int xa = int(std::floor(std::min(x0, x1) - r)), xb = int(std::ceil(std::max(x0, x1) + r));
    int ya = int(std::floor(std::min(y0, y1) - r)), yb = int(std::ceil(std::max(y0, y1) + r));
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            float across;
            float d = segdist(float(x) + 0.5f, float(y) + 0.5f, x0, y0, x1, y1, across);
            // Half a pixel is the least reach, so that very thin strokes do not slip between pixel
            // centres.
            if (d > std::max(r, 0.5f)) continue;
            if (!shaded) {
                c.set(x, y, k);
                continue;
            }
            float s = r > 0 ? std::clamp(across / std::max(r, 0.5f), -1.0f, 1.0f) : 0;
            c.set(x, y, scale(k, 1.0f + 0.35f * s));
        }
}

}  // namespace

void line(canvas& c, float x0, float y0, float x1, float y1, float width, colour k) {
    stroke(c, x0, y0, x1, y1, width, k, false);
}

void rod(canvas& c, float x0, float y0, float x1, float y1, float width, colour k) {
    stroke(c, x0, y0, x1, y1, width, k, true);
}

void polygon(canvas& c, const std::vector<std::pair<float, float>>& pts, colour k) {
    if (pts.size() < 3) return;
    float ymin = pts[0].second, ymax = ymin;
    for (auto& p : pts) ymin = std::min(ymin, p.second), ymax = std::max(ymax, p.second);
    for (int y = int(std::floor(ymin)); y <= int(std::ceil(ymax)); ++y) {
        float sy = float(y) + 0.5f;
        std::vector<float> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            auto [ax, ay] = pts[i];
            auto [bx, by] = pts[(i + 1) % pts.size()];
            // The half-open test counts a corner lying on the scan line once and skips level
            // edges, so by - ay is never 0 here.
            if ((ay <= sy) != (by <= sy)) xs.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
        }
        // Sorted crossings pair up as entry and exit, which leaves holes where the outline
        // overlaps itself.
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = int(std::ceil(xs[i] - 0.5f)); float(x) + 0.5f <= xs[i + 1]; ++x) c.set(x, y, k);
    }
}

void texture(canvas& c, uint32_t seed, float cell, float amount, int period) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            if (!c.lit(x, y)) continue;
            float n = fbm(float(x), float(y), seed, cell, 3, period) - 0.5f;
            size_t i = size_t(y * c.w + x);
            c.px[i] = add(c.px[i], n * 2 * amount);
        }
}

void outline(canvas& c, colour k) {
    // The rim is collected first and painted afterwards; painting at once would make new rim
    // pixels count as drawn and spread the rim across the canvas.
    std::vector<uint8_t> edge(c.on.size(), 0);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (!c.lit(x, y) && (c.lit(x - 1, y) || c.lit(x + 1, y) || c.lit(x, y - 1) || c.lit(x, y + 1)))
                edge[size_t(y * c.w + x)] = 1;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (edge[size_t(y * c.w + x)]) c.set(x, y, k);
}

void paste(canvas& dst, const canvas& src, int x, int y) {
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i)
            if (src.lit(i, j)) dst.set(x + i, y + j, src.get(i, j));
}

canvas mirrored(const canvas& c) {
    canvas m(c.w, c.h);
    for (int j = 0; j < c.h; ++j)
        for (int i = 0; i < c.w; ++i)
            if (c.lit(i, j)) m.set(c.w - 1 - i, j, c.get(i, j));
    return m;
}

}  // namespace art
