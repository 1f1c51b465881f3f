/*
 * Checks the sizes, then codes each frame after the first as its differences from the frame
 * before, all into one bitwriter. The head is put together only afterwards and the finished bits
 * follow it. Block counts have a fixed width taken from the number of blocks.
 */
#include "anmwriter.h"

#include "bitwriter.h"

#include <stdexcept>

namespace forge {

namespace {

int indexbits(int blocks) {
    int n = 1;
    while ((1 << n) < blocks) ++n;
    return n;
}

// Offset of block k's top left pixel: at w = 200 a row holds 50 blocks, so block 51 starts at 4 *
// 200 + 4 = 804.
size_t blockat(int k, int w) { return size_t(k / (w / 4)) * 4 * size_t(w) + size_t(k % (w / 4)) * 4; }

bool same(const bytes& a, const bytes& b, int k, int w) {
    size_t o = blockat(k, w);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if (a[o + size_t(y) * size_t(w) + size_t(x)] != b[o + size_t(y) * size_t(w) + size_t(x)]) return false;
    return true;
}

}  // namespace

bytes anmfile(const std::vector<bytes>& frames, int w, int h, const palette& pal) {
    if (w <= 0 || h <= 0 || w % 4 || h % 4 || frames.empty()) throw std::invalid_argument("anm size");
    for (const bytes& f : frames)
        if (f.size() != size_t(w) * size_t(h)) throw std::invalid_argument("anm frame size");
    const int blocks = w * h / 16, n = indexbits(blocks);
    // lead can equal blocks, so that number must fit in n bits too. 2000 blocks fit in 11 bits;
    // 1024 give n = 10, which ends at 1023, and are refused.
    if (blocks >= (1 << n)) throw std::invalid_argument("anm block count");
    bitwriter bw;
    for (size_t fi = 1; fi < frames.size(); ++fi) {
        const bytes &prev = frames[fi - 1], &cur = frames[fi];
        int lead = 0;
        while (lead < blocks && same(prev, cur, lead, w)) ++lead;
        bw.put(uint32_t(lead), n);
        // An unchanged frame is the lead count alone, with no trail count.
        if (lead == blocks) continue;
        int trail = 0;
        while (trail < blocks - lead && same(prev, cur, blocks - 1 - trail, w)) ++trail;
        bw.put(uint32_t(trail), n);
        // Blocks lead and end - 1 are both changed, so a lone unchanged block between them has a
        // changed one after it.
        int end = blocks - trail;
        for (int k = lead; k < end;) {
            if (same(prev, cur, k, w)) {
                if (k + 1 < end && same(prev, cur, k + 1, w)) {
                    bw.put(0, 2);
                    k += 2;
                } else {
                    bw.put(0, 1);  // the next code begins with 1
                    k += 1;
                }
                continue;
            }
            size_t o = blockat(k, w);
            uint32_t mask = 0;
            // The highest bit is the top left pixel, then row by row: p = 5 is row 1, column 1,
            // bit 0x0400.
            for (int p = 0; p < 16; ++p) {
                size_t at = o + size_t(p / 4) * size_t(w) + size_t(p % 4);
                if (prev[at] != cur[at]) mask |= 0x8000u >> p;
            }
            bw.put(2, 2);
            bw.put(mask, 16);
            for (int p = 0; p < 16; ++p)
                if (mask & (0x8000u >> p)) bw.put(cur[o + size_t(p / 4) * size_t(w) + size_t(p % 4)], 8);
            ++k;
        }
    }
    bytes file(pal.begin(), pal.end());
    put32(file, uint32_t(w));
    put32(file, uint32_t(h));
    put32(file, uint32_t(frames.size()));
    put32(file, 0);
    bw.out.resize(bw.out.size() + 8, 0);  // the reader's prefetch may look past the end
    file.insert(file.end(), bw.out.begin(), bw.out.end());
    return file;
}

}  // namespace forge
