/*
 * Picks up to 231 colours for one picture and matches its pixels to them. Drawn pixels are counted
 * by 6-bit colour, the counts start as one box, and boxes are split until there are 231 or none
 * holds two colours. Each box's weighted average fills a palette entry from 17 on. The pixels are
 * matched last, since nearest needs the finished palette.
 */
#include "art/ownpalette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace art {

namespace {

struct entry {
    std::array<int, 3> c;
    int n;
};

struct box {
    std::vector<entry> e;
    int axis() const {
        std::array<int, 3> lo{63, 63, 63}, hi{0, 0, 0};
        for (auto& x : e)
            for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], x.c[k]), hi[k] = std::max(hi[k], x.c[k]);
        int best = 0;
        for (int k = 1; k < 3; ++k)
            if (hi[k] - lo[k] > hi[best] - lo[best]) best = k;
        return best;
    }
    int spread() const {
        int a = axis(), lo = 63, hi = 0;
        for (auto& x : e) lo = std::min(lo, x.c[size_t(a)]), hi = std::max(hi, x.c[size_t(a)]);
        return hi - lo;
    }
    long weight() const {
        long w = 0;
        for (auto& x : e) w += x.n;
        return w;
    }
};

int clamp63(float v) { return std::clamp(int(std::lround(v)), 0, 63); }

}  // namespace

frame quantizeown(const canvas& c, forge::palette& pal) {
    pal = forge::gamepalette();
    std::map<int, int> counts;
    for (int i = 0; i < c.w * c.h; ++i)
        if (c.on[size_t(i)]) {
            const colour& k = c.px[size_t(i)];
            // Packs the colour into 18 bits with red highest: (1, 2, 3) gives 4096 + 128 + 3 =
            // 4227.
            ++counts[(clamp63(k.r) << 12) | (clamp63(k.g) << 6) | clamp63(k.b)];
        }
    std::vector<box> boxes(1);
    for (auto [key, n] : counts) boxes[0].e.push_back({{key >> 12, (key >> 6) & 63, key & 63}, n});
    const int want = 231;
    while (int(boxes.size()) < want) {
        // Split the box that is most worth it: large spread, many pixels.
        int pick = -1;
        double score = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].e.size() < 2) continue;
            // The square root damps the pixel count: a spread of 9 over 100 pixels scores 10 * 10
            // = 100, and four times the pixels only doubles that.
            double s = double(boxes[i].spread() + 1) * std::sqrt(double(boxes[i].weight()));
            if (s > score) score = s, pick = int(i);
        }
        if (pick < 0) break;
        box& b = boxes[size_t(pick)];
        int a = b.axis();
        std::sort(b.e.begin(), b.e.end(), [a](const entry& x, const entry& y) { return x.c[size_t(a)] < y.c[size_t(a)]; });
        long half = b.weight() / 2, run = 0;
        size_t cut = 1;
        // Stopping one entry short leaves both halves at least one colour: counts 1, 1, 8 have
        // half = 5, never reach it, and are cut after the second.
        for (size_t i = 0; i + 1 < b.e.size(); ++i) {
            run += b.e[i].n;
            cut = i + 1;
            if (run >= half) break;
        }
        box other;
        other.e.assign(b.e.begin() + ptrdiff_t(cut), b.e.end());
        b.e.resize(cut);
        // Adding a box may move the others in memory, so b must not be used after this.
        boxes.push_back(std::move(other));
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        double s[3] = {0, 0, 0};
        long w = boxes[i].weight();
        for (auto& x : boxes[i].e)
            for (int k = 0; k < 3; ++k) s[k] += double(x.c[size_t(k)]) * x.n;
        // With nothing drawn the single box is empty and weighs 0; the maximum with 1 avoids a
        // division by zero and entry 17 becomes black.
        for (int k = 0; k < 3; ++k) pal[(17 + i) * 3 + size_t(k)] = uint8_t(std::lround(s[k] / double(std::max(1L, w))));
    }
    int used = int(boxes.size());
    for (int i = used; i < want; ++i)  // unused entries repeat the last
        for (int k = 0; k < 3; ++k) pal[size_t((17 + i) * 3 + k)] = pal[size_t((17 + used - 1) * 3 + k)];
    frame f;
    f.w = c.w, f.h = c.h;
    f.px.assign(size_t(c.w * c.h), 0);
    std::map<int, uint8_t> cache;
    for (int i = 0; i < c.w * c.h; ++i) {
        if (!c.on[size_t(i)]) continue;
        const colour& k = c.px[size_t(i)];
        int key = (clamp63(k.r) << 12) | (clamp63(k.g) << 6) | clamp63(k.b);
        auto it = cache.find(key);
        if (it == cache.end()) it = cache.emplace(key, uint8_t(forge::nearest(pal, key >> 12, (key >> 6) & 63, key & 63))).first;
        f.px[size_t(i)] = it->second;
    }
    return f;
}

}  // namespace art
