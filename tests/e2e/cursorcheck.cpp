// Checks shots of the test card taken with the pointer at (x1, y1), then at
// (x2, y2), then with the busy cursor at (x2, y2): the pointer shows at each
// place (its black tip, its white body), the busy cursor replaces it there,
// and nothing else on the screen changes.
//
//   e2e_cursorcheck FIRST.png SECOND.png BUSY.png X1 Y1 X2 Y2
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shotpng.h"

namespace {

constexpr int width = 640, height = 480;
constexpr int cursorsize = 20;  // every cursor frame fits in 20 x 20

struct image {
    std::vector<uint32_t> px;  // 0xRRGGBB
    uint32_t at(int x, int y) const { return px[size_t(y) * width + size_t(x)]; }
};

bool readpng(const char* name, image& out) {
    std::vector<uint8_t> rgb;
    if (!readshot(name, rgb)) return false;
    out.px.resize(size_t(width) * height);
    for (size_t i = 0; i < out.px.size(); ++i)
        out.px[i] = uint32_t(rgb[i * 3]) << 16 | uint32_t(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
    return true;
}

bool inbox(int x, int y, int bx, int by) { return x >= bx && y >= by && x < bx + cursorsize && y < by + cursorsize; }

int failures = 0;
void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    ++failures;
}

// The pointer's tip is its black top-left pixel; three rows down, one in,
// lies its white body.
void pointerat(const image& im, const char* name, int x, int y) {
    if (im.at(x, y) != 0x000000) fail(std::string(name) + ": no black tip at the pointer");
    if (im.at(x + 1, y + 3) != 0xFFFFFF) fail(std::string(name) + ": no white body below the tip");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr, "usage: e2e_cursorcheck FIRST.png SECOND.png BUSY.png X1 Y1 X2 Y2\n");
        return 2;
    }
    image a, b, busy;
    if (!readpng(argv[1], a) || !readpng(argv[2], b) || !readpng(argv[3], busy)) return 1;
    int x1 = std::atoi(argv[4]), y1 = std::atoi(argv[5]), x2 = std::atoi(argv[6]), y2 = std::atoi(argv[7]);

    pointerat(a, argv[1], x1, y1);
    pointerat(b, argv[2], x2, y2);

    int near1 = 0, near2 = 0, elsewhere = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (a.at(x, y) == b.at(x, y)) continue;
            if (inbox(x, y, x1, y1))
                ++near1;
            else if (inbox(x, y, x2, y2))
                ++near2;
            else
                ++elsewhere;
        }
    // The cursor left the first place without a trail and appeared at the second.
    if (near1 < 30) fail("the cursor did not leave its first place (" + std::to_string(near1) + " pixels changed)");
    if (near2 < 30) fail("the cursor did not appear at its second place (" + std::to_string(near2) + " pixels changed)");
    if (elsewhere) fail(std::to_string(elsewhere) + " pixels changed away from the cursor");

    int busychanged = 0, busyelsewhere = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (b.at(x, y) == busy.at(x, y)) continue;
            if (inbox(x, y, x2, y2))
                ++busychanged;
            else
                ++busyelsewhere;
        }
    if (busychanged < 30) fail("the busy cursor did not replace the pointer");
    if (busyelsewhere) fail(std::to_string(busyelsewhere) + " pixels changed away from the busy cursor");

    if (failures == 0) std::printf("cursor at (%d,%d) then (%d,%d): ok\n", x1, y1, x2, y2);
    return failures ? 1 : 0;
}
