// The machine started as the game starts it (clock, display mode, pages),
// with a made-up font whose glyphs are 10 pixels wide with one ink pixel in
// their top-left corner, so that where a text starts can be read off the page.
#pragma once

#include <vector>

#include "platform/font.h"
#include "platform/videofixture.h"

namespace tktest {

inline void markerfont() {
    fontdata f;
    f.rows = 13;
    f.count = 94;
    for (int i = 0; i < 94; ++i) {
        glyph g;
        g.w = 10;
        g.px.assign(10 * 13, 0);
        g.px[0] = 1;
        f.glyphs.push_back(g);
    }
    merlinfont = f;
    pickfont(1);
}

inline std::vector<uint8_t> page() {
    std::vector<uint8_t> p(640 * 480);
    grabrect(p.data(), 0, 0, 640, 480);
    return p;
}

inline uint8_t at(int x, int y) { return activepage()[y * 640 + x]; }

// A pattern over the whole page, so that a restore can be checked.
inline void pattern() {
    std::vector<uint8_t> row(640);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) row[size_t(x)] = uint8_t(30 + (x * 3 + y) % 60);
        blitrect(row.data(), 640, 1, 0, y);
    }
}

}  // namespace tktest
