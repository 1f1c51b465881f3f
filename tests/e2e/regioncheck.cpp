// Compares rectangles of two shots: each check names two shots, a
// rectangle (x0, y0 included, x1, y1 excluded) and whether the two must be
// the same there or differ. "dark" asks only of A that no pixel of the
// rectangle has a channel of 100 or more (an empty stretch of a cavern).
//
//   e2e_regioncheck A.png B.png X0 Y0 X1 Y1 same|differ|dark [A B X0 Y0 X1 Y1 same|differ|dark ...]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "shotpng.h"

namespace {

constexpr int width = shotwidth, height = shotheight;


bool samearea(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        if (std::memcmp(&a[(size_t(y) * width + size_t(x0)) * 3], &b[(size_t(y) * width + size_t(x0)) * 3],
                        size_t(x1 - x0) * 3) != 0)
            return false;
    return true;
}

bool darkarea(const std::vector<uint8_t>& a, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c)
                if (a[(size_t(y) * width + size_t(x)) * 3 + size_t(c)] >= 100) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 8 || (argc - 1) % 7 != 0) {
        std::fprintf(stderr, "usage: e2e_regioncheck A.png B.png X0 Y0 X1 Y1 same|differ ...\n");
        return 2;
    }
    int failures = 0;
    for (int i = 1; i < argc; i += 7) {
        std::vector<uint8_t> a, b;
        if (!readshot(argv[i], a) || !readshot(argv[i + 1], b)) return 1;
        int x0 = std::atoi(argv[i + 2]), y0 = std::atoi(argv[i + 3]);
        int x1 = std::atoi(argv[i + 4]), y1 = std::atoi(argv[i + 5]);
        if (x0 < 0 || y0 < 0 || x1 > width || y1 > height || x0 >= x1 || y0 >= y1) {
            std::fprintf(stderr, "bad rectangle %d %d %d %d\n", x0, y0, x1, y1);
            return 2;
        }
        if (std::strcmp(argv[i + 6], "dark") == 0) {
            if (!darkarea(a, x0, y0, x1, y1)) {
                std::fprintf(stderr, "%s is not dark in (%d,%d)-(%d,%d)\n", argv[i], x0, y0, x1, y1);
                ++failures;
            }
            continue;
        }
        const bool wantsame = std::strcmp(argv[i + 6], "same") == 0;
        if (samearea(a, b, x0, y0, x1, y1) != wantsame) {
            std::fprintf(stderr, "%s and %s %s in (%d,%d)-(%d,%d)\n", argv[i], argv[i + 1],
                         wantsame ? "differ" : "are the same", x0, y0, x1, y1);
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
