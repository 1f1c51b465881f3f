// Checks the saved games an end-to-end run left: every file named passes
// the tests' own reader of the format, the save folder holds no temporary
// file, and two shots of the main screen (--same A B) agree but for the
// eye, which blinks on its own clock.
//
//   e2e_savecheck FOLDER FILE... [--same A.png B.png]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "savegame/layoutcheck.h"
#include "support/pngread.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: savecheck FOLDER FILE...\n");
        return 2;
    }
    int bad = 0;
    for (auto& e : std::filesystem::directory_iterator(argv[1]))
        if (e.path().extension() == ".tmp") {
            std::fprintf(stderr, "temporary file left: %s\n", e.path().filename().c_str());
            bad = 1;
        }
    int files = argc;
    for (int i = 2; i < argc; ++i)
        if (std::string(argv[i]) == "--same" && i + 2 < argc) {
            files = i;
            shots::image a, b;
            if (!shots::readpng(argv[i + 1], a) || !shots::readpng(argv[i + 2], b)) return 1;
            for (int y = 0; y < shots::height; ++y)
                for (int x = 0; x < shots::width; ++x) {
                    bool eye = x >= 420 && x < 480 && y >= 78 && y < 124;
                    if (!eye && a.at(x, y) != b.at(x, y)) {
                        std::fprintf(stderr, "%s and %s differ at (%d, %d)\n", argv[i + 1], argv[i + 2], x, y);
                        return 1;
                    }
                }
            break;
        }
    for (int i = 2; i < files; ++i) {
        std::ifstream f(std::filesystem::path(argv[1]) / argv[i], std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
        layout::report r = layout::read(bytes);
        if (!r.ok) {
            std::fprintf(stderr, "%s: %s\n", argv[i], bytes.empty() ? "missing" : r.error.c_str());
            bad = 1;
        } else {
            std::printf("%s: \"%s\", %d players, turn %d\n", argv[i], r.description.c_str(), r.n, int(r.turn));
        }
    }
    return bad;
}
