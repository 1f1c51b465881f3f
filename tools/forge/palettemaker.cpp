/*
 * Reduces the pictures to at most 231 colours. Their pixels are counted per 6-bit colour, the
 * distinct colours start in one box, and the box with the highest score is split again and again.
 * Each final box gives one entry from 17 upward, the mean of its colours weighted by pixel count.
 */
#include "palettemaker.h"

#include <algorithm>
#include <cmath>

namespace forge {

namespace {

struct colourcount {
    int c[3];
    long n;
};

struct box {
    std::vector<colourcount> colours;
    long total() const {
        long t = 0;
        for (const auto& c : colours) t += c.n;
        return t;
    }
    int range(int axis) const {
        int lo = 63, hi = 0;
        for (const auto& c : colours) lo = std::min(lo, c.c[axis]), hi = std::max(hi, c.c[axis]);
        return hi - lo;
    }
};

}  // namespace

palette cutpalette(const std::vector<const paint*>& pictures) {
    // A histogram of 6-bit colours.
    std::vector<long> hist(64 * 64 * 64, 0);
    auto q = [](float v) { return std::clamp(int(std::lround(v)), 0, 63); };
    for (const paint* p : pictures)
        for (const rgbf& c : p->px) ++hist[size_t(q(c.r) << 12 | q(c.g) << 6 | q(c.b))];
    box all;
    for (int i = 0; i < 64 * 64 * 64; ++i)
        if (hist[size_t(i)]) all.colours.push_back({{i >> 12, (i >> 6) & 63, i & 63}, hist[size_t(i)]});
    std::vector<box> boxes{all};
    const int wanted = 247 - 17 + 1;
    // Split the box that weighs most (pixels times its longest side) at the
    // median of that side, until there are enough or none can be split.
    while (int(boxes.size()) < wanted) {
        int best = -1;
        double bestscore = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].colours.size() < 2) continue;
            int r = std::max({boxes[i].range(0), boxes[i].range(1), boxes[i].range(2)});
            // The root damps the pixel count: range 30 with 100 pixels scores 300 and beats range
            // 10 with 400 pixels at 200. Two distinct colours differ by at least 1 on some axis,
            // so a box that can be split scores above 0.
            double score = double(r) * std::sqrt(double(boxes[i].total()));
            if (score > bestscore) bestscore = score, best = int(i);
        }
        if (best < 0) break;
        // b refers into boxes, so nothing may use it after the push_back below, which can move the
        // vector's storage.
        box& b = boxes[size_t(best)];
        int axis = 0;
        for (int a = 1; a < 3; ++a)
            if (b.range(a) > b.range(axis)) axis = a;
        std::sort(b.colours.begin(), b.colours.end(), [&](const colourcount& x, const colourcount& y) {
            if (x.c[axis] != y.c[axis]) return x.c[axis] < y.c[axis];
            // Ties on the axis fall back to the packed colour, so the cut is the same on every
            // run.
            return (x.c[0] << 12 | x.c[1] << 6 | x.c[2]) < (y.c[0] << 12 | y.c[1] << 6 | y.c[2]);
        });
        long half = b.total() / 2, run = 0;
        size_t cut = 1;
        // Stopping before the last colour leaves both halves with at least one: counts 1, 1, 8
        // give half = 5 and cut = 2.
        for (size_t i = 0; i + 1 < b.colours.size(); ++i) {
            run += b.colours[i].n;
            cut = i + 1;
            if (run >= half) break;
        }
        box other;
        other.colours.assign(b.colours.begin() + long(cut), b.colours.end());
        b.colours.resize(cut);
        boxes.push_back(std::move(other));
    }
    palette p = gamepalette();
    for (int i = 17; i <= 247; ++i) p[size_t(i) * 3] = p[size_t(i) * 3 + 1] = p[size_t(i) * 3 + 2] = 0;
    for (size_t k = 0; k < boxes.size(); ++k) {
        double s[3] = {0, 0, 0};
        long n = 0;
        for (const auto& c : boxes[k].colours) {
            for (int a = 0; a < 3; ++a) s[a] += double(c.c[a]) * double(c.n);
            n += c.n;
        }
        for (int a = 0; a < 3; ++a) p[(17 + k) * 3 + size_t(a)] = uint8_t(std::lround(s[a] / double(n)));
    }
    return p;
}

}  // namespace forge
