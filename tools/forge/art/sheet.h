// Contact sheets: the art's frames laid out on a grid and written as a PNG,
// for looking at what the forge draws. Written only when the environment
// names a folder in KELVORIN_ARTSHEETS; never part of the game's data.
#pragma once

#include <string>
#include <vector>

#include "art/image.h"
#include "art/terrain.h"
#include "palette.h"

namespace art {

// A patch of map for the sheets: cols x rows cells to draw frames on, the
// fog blob as the map view lays it.
struct board {
    frame f;
    board(int cols, int rows) {
        f.w = cols * cellsize, f.h = rows * cellsize;
        f.px.assign(size_t(f.w * f.h), 0);
    }
    void put(const frame& s, int x, int y, bool ownoffsets = true) {
        int ox = x + (ownoffsets ? s.x : 0), oy = y + (ownoffsets ? s.y : 0);
        for (int j = 0; j < s.h; ++j)
            for (int i = 0; i < s.w; ++i) {
                int px = ox + i, py = oy + j;
                uint8_t v = s.at(i, j);
                if (v && px >= 0 && py >= 0 && px < f.w && py < f.h) f.px[size_t(py * f.w + px)] = v;
            }
    }
    void fog(int x, int y) {
        const auto& s = fogshape();
        for (int j = 0; j < 50; ++j)
            for (int i = 0; i < 50; ++i) {
                int px = x - 7 + i, py = y - 7 + j;
                if (s[size_t(j * 50 + i)] && px >= 0 && py >= 0 && px < f.w && py < f.h) f.px[size_t(py * f.w + px)] = 0;
            }
    }
};

// Writes the frames, each scaled by `zoom`, `columns` to a row, onto a
// checkered ground (clear pixels show the checker). Does nothing unless
// KELVORIN_ARTSHEETS is set.
// Shown in the game palette unless another is given.
void writesheet(const std::string& name, const std::vector<frame>& frames, int columns, int zoom,
                const forge::palette* pal = nullptr);

// The PNG encoding of an RGB image (8 bits per component), stored
// uncompressed.
std::vector<uint8_t> encodepng(int w, int h, const std::vector<uint8_t>& rgb);

}  // namespace art
