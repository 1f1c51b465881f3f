/*
 * Codes each frame against the one before in 8 x 8 blocks: 0 for an unchanged block, 10 with two
 * 5-bit offsets for one found elsewhere in the previous frame, 11 for one written out. The bits go
 * to a bitwriter and the written pixels to a separate list, which packruns shortens once the frame
 * is done.
 */
#include "vcfwriter.h"

#include "bitwriter.h"

#include <cstring>
#include <stdexcept>

namespace forge {

namespace {

// -4 becomes 20 and -15 becomes 31, the largest 5-bit value; the caller tests the range first.
uint32_t fivebits(int v) { return uint32_t(v >= 0 ? v : 16 - v); }  // inverse of 0-15 / 16 - v

}  // namespace

// Pixels stay below 224 so that 224 to 255 can mean runs: 3 equal pixels give the byte and 224, 34
// give it and 255. Two equal ones are written singly, as 223 would be a pixel.
bytes packruns(const bytes& literals) {
    bytes out;
    for (size_t i = 0; i < literals.size();) {
        uint8_t b = literals[i];
        if (b >= 224) throw std::invalid_argument("film pixel above 223");
        out.push_back(b);
        size_t run = 1;
        while (i + run < literals.size() && literals[i + run] == b && run < 34) ++run;
        if (run >= 3) {
            out.push_back(uint8_t(222 + (run - 1)));  // run - 1 copies follow the byte
            i += run;
        } else {
            i += 1;
        }
    }
    return out;
}

bytes vcffile(const std::vector<bytes>& frames, int w, int h, const palette& pal,
              const std::vector<std::pair<int, int>>& moves) {
    if (w % 8 || h % 8 || w <= 0 || h <= 0 || frames.empty()) throw std::invalid_argument("film size");
    bytes file(pal.begin(), pal.end());
    put32(file, uint32_t(w));
    put32(file, uint32_t(h));
    put16(file, uint32_t(frames.size()));
    // Blocks of 128 in the first frame count as unchanged, so a reader has to start from the same
    // fill.
    bytes prev(size_t(w) * size_t(h), 128);
    const int across = w / 8, blocks = across * (h / 8);
    for (const bytes& cur : frames) {
        if (cur.size() != prev.size()) throw std::invalid_argument("film frame size");
        bitwriter codes;
        bytes literals;
        for (int k = 0; k < blocks; ++k) {
            int bx = k % across * 8, by = k / across * 8;
            auto sameas = [&](int dy, int dx) {
                // The source block must lie wholly in the frame: with h = 240, the bottom row (by
                // = 232) cannot use dy = 4.
                if (bx + dx < 0 || bx + dx + 8 > w || by + dy < 0 || by + dy + 8 > h) return false;
                for (int y = 0; y < 8; ++y)
                    if (std::memcmp(&cur[size_t(by + y) * size_t(w) + size_t(bx)],
                                    &prev[size_t(by + dy + y) * size_t(w) + size_t(bx + dx)], 8) != 0)
                        return false;
                return true;
            };
            if (sameas(0, 0)) {
                codes.put(0, 1);
                continue;
            }
            bool moved = false;
            for (auto [dy, dx] : moves)
                if (dy >= -15 && dy <= 15 && dx >= -15 && dx <= 15 && sameas(dy, dx)) {
                    codes.put(2, 2);
                    codes.put(fivebits(dy), 5);
                    codes.put(fivebits(dx), 5);
                    moved = true;
                    break;
                }
            if (moved) continue;
            codes.put(3, 2);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) literals.push_back(cur[size_t(by + y) * size_t(w) + size_t(bx + x)]);
        }
        bytes packed = packruns(literals);
        // The second number covers codes and pixels together, so the difference is the packed
        // size.
        put32(file, uint32_t(codes.out.size()));
        put32(file, uint32_t(codes.out.size() + packed.size()));
        file.insert(file.end(), codes.out.begin(), codes.out.end());
        file.insert(file.end(), packed.begin(), packed.end());
        prev = cur;
    }
    return file;
}

}  // namespace forge
