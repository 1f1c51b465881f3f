// Checks what an end-to-end run of saved games left:
//  - every save file named passes the tests' own reader of the format, and
//    the save folder holds no temporary file;
//  - --files A B: two saves hold the same game (the same bytes but for the
//    description and the three bytes a load clears);
//  - --same R1 R2 ... -- X: shot X shows the screen of R1. The R shots are
//    of one unchanged screen at different times: where they differ among
//    themselves something animates on its own clock (the eye, a flag), and
//    that block of 16 x 16 pixels and its neighbours are not compared, nor
//    is the eye, which blinks seldom.
//
//   e2e_savecheck FOLDER FILE... [--files A B] [--same R1 R2 ... -- X]
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "savegame/layoutcheck.h"
#include "shotpng.h"

namespace {

std::filesystem::path folder;

std::vector<uint8_t> fileof(const char* name) {
    std::ifstream f(folder / name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), {});
}

bool samegame(const char* a, const char* b) {
    std::vector<uint8_t> x = fileof(a), y = fileof(b);
    if (x.size() != y.size() || x.size() < 70) {
        std::fprintf(stderr, "%s and %s differ in size\n", a, b);
        return false;
    }
    for (size_t i = 20; i < x.size(); ++i)
        if (i != 22 && i != 23 && i != 68 && x[i] != y[i]) {
            std::fprintf(stderr, "%s and %s differ at byte %zu\n", a, b, i);
            return false;
        }
    return true;
}

constexpr int block = 16, bw = shotwidth / block, bh = shotheight / block;

bool sameshots(const std::vector<const char*>& reference, const char* shot) {
    std::vector<std::vector<uint8_t>> refs(reference.size());
    for (size_t i = 0; i < reference.size(); ++i)
        if (!readshot(reference[i], refs[i])) return false;
    std::vector<uint8_t> x;
    if (!readshot(shot, x)) return false;
    auto pixel = [](const std::vector<uint8_t>& s, int px, int py) { return &s[(size_t(py) * shotwidth + size_t(px)) * 3]; };
    std::vector<bool> moving(size_t(bw) * bh);
    // The eye blinks seldom: its place is never compared.
    for (int by = 78 / block; by <= 124 / block; ++by)
        for (int bx = 420 / block; bx <= 480 / block; ++bx) moving[size_t(by) * bw + size_t(bx)] = true;
    for (size_t i = 1; i < refs.size(); ++i)
        for (int y = 0; y < shotheight; ++y)
            for (int px = 0; px < shotwidth; ++px)
                if (std::memcmp(pixel(refs[0], px, y), pixel(refs[i], px, y), 3) != 0)
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            int bx = px / block + dx, by = y / block + dy;
                            if (bx >= 0 && by >= 0 && bx < bw && by < bh) moving[size_t(by) * bw + size_t(bx)] = true;
                        }
    for (int y = 0; y < shotheight; ++y)
        for (int px = 0; px < shotwidth; ++px)
            if (!moving[size_t(y / block) * bw + size_t(px / block)] &&
                std::memcmp(pixel(refs[0], px, y), pixel(x, px, y), 3) != 0) {
                std::fprintf(stderr, "%s and %s differ at (%d, %d)\n", reference[0], shot, px, y);
                return false;
            }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: e2e_savecheck FOLDER FILE... [--files A B] [--same R1 R2 ... -- X]\n");
        return 2;
    }
    folder = argv[1];
    int bad = 0;
    for (auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".tmp") {
            std::fprintf(stderr, "temporary file left: %s\n", e.path().filename().c_str());
            bad = 1;
        }
    int i = 2;
    for (; i < argc && argv[i][0] != '-'; ++i) {
        std::vector<uint8_t> bytes = fileof(argv[i]);
        layout::report r = layout::read(bytes);
        if (!r.ok) {
            std::fprintf(stderr, "%s: %s\n", argv[i], bytes.empty() ? "missing" : r.error.c_str());
            bad = 1;
        } else {
            std::printf("%s: \"%s\", %d players, turn %d\n", argv[i], r.description.c_str(), r.n, int(r.turn));
        }
    }
    while (i < argc) {
        std::string word = argv[i++];
        if (word == "--files" && i + 1 < argc) {
            if (!samegame(argv[i], argv[i + 1])) bad = 1;
            i += 2;
        } else if (word == "--same") {
            std::vector<const char*> refs;
            while (i < argc && std::string(argv[i]) != "--") refs.push_back(argv[i++]);
            if (i + 1 >= argc || refs.empty()) return 2;
            if (!sameshots(refs, argv[i + 1])) bad = 1;
            i += 2;
        } else {
            std::fprintf(stderr, "unknown word %s\n", word.c_str());
            return 2;
        }
    }
    return bad;
}
