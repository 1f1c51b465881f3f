/*
 * Keeps ten equally sized frames in memory and draws the one that a table assigns to the pointer's
 * place on the screen. readeye fills eyeframes, eyewidth and eyeheight together; until that has
 * happened updateeye records the frame number but draws nothing. eyeshown holds the last number
 * chosen, so moving the pointer within tiles of the same frame costs no drawing.
 */
#include "shell/eye.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/fatal.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"

std::vector<uint8_t> eyeframes[eyeframecount];
int32_t eyewidth = 0, eyeheight = 0;
int32_t eyeshown = 0;

namespace {

// The frame for each 64 x 32 tile of the screen (10 columns, 15 rows).
const uint8_t eyeframetable[15][10] = {
    {7, 7, 7, 7, 7, 7, 8, 9, 9, 9}, {4, 4, 7, 7, 7, 7, 8, 9, 9, 9}, {4, 4, 4, 4, 7, 7, 8, 9, 9, 6},
    {4, 4, 4, 4, 4, 4, 0, 6, 6, 6}, {4, 4, 4, 4, 1, 1, 2, 3, 3, 3}, {4, 4, 4, 1, 1, 1, 2, 3, 3, 3},
    {4, 4, 1, 1, 1, 1, 2, 2, 3, 3}, {4, 4, 1, 1, 1, 2, 2, 2, 3, 3}, {4, 4, 1, 1, 1, 2, 2, 2, 3, 3},
    {4, 1, 1, 1, 1, 2, 2, 2, 3, 3}, {1, 1, 1, 1, 1, 2, 2, 2, 2, 3}, {1, 1, 1, 1, 2, 2, 2, 2, 2, 3},
    {1, 1, 1, 1, 2, 2, 2, 2, 2, 3}, {1, 1, 1, 1, 2, 2, 2, 2, 2, 3}, {1, 1, 1, 2, 2, 2, 2, 2, 2, 3},
};

// Builds the value from single bytes, lowest first, so the host's byte order does not matter. A
// short read leaves v unchanged.
bool read32(FILE* f, int32_t& v) {
    uint8_t b[4];
    if (std::fread(b, 1, 4, f) != 4) return false;
    v = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    return true;
}

}  // namespace

// A pointer at (425, 83) falls in column 6, row 2, and gets frame 8.
int eyeframeat(int x, int y) {
    // A pointer off the screen's tiles takes the nearest tile.
    int col = std::clamp(x / 64, 0, 9), row = std::clamp(y / 32, 0, 14);
    return eyeframetable[row][col];
}

bool readeye(const char* name) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(machine::dosopen(name, "rb"), std::fclose);
    if (!f) return false;
    int32_t count = 0;
    if (std::fseek(f.get(), 775, SEEK_SET) != 0 || !read32(f.get(), count) || count < eyeframecount) return false;
    // The frames gather in local vectors and reach the globals after the last one has been read,
    // so a damaged file leaves the eye as it was.
    std::vector<uint8_t> frames[eyeframecount];
    int32_t w = 0, h = 0;
    for (int i = 0; i < eyeframecount; ++i) {
        int32_t fw = 0, fh = 0;
        if (std::fseek(f.get(), 8, SEEK_CUR) != 0 || !read32(f.get(), fw) || !read32(f.get(), fh)) return false;
        // One size for all: the eye is put up as one rectangle, over the
        // same place each time.
        if (fw <= 0 || fh <= 0 || fw > 640 || fh > 480 || (i > 0 && (fw != w || fh != h))) return false;
        w = fw, h = fh;
        frames[i].resize(size_t(w) * size_t(h));
        if (std::fread(frames[i].data(), 1, frames[i].size(), f.get()) != frames[i].size()) return false;
    }
    for (int i = 0; i < eyeframecount; ++i) eyeframes[i] = std::move(frames[i]);
    eyewidth = w, eyeheight = h;
    return true;
}

void loadeye() {
    if (!readeye("dlgs\\meye.fin")) fatalopen("dlgs\\meye.fin");
}

void freeeye() {
    for (auto& f : eyeframes) f = {};
    eyewidth = eyeheight = 0;
    eyeshown = 0;
}

void updateeye(int x, int y) {
    int k = eyeframeat(x, y);
    if (k == eyeshown) return;
    eyeshown = k;
    if (eyeframes[k].empty()) return;
    // The cursor can only be over the eye from these tiles.
    int col = x / 64, row = y / 32;
    // These tiles span x 320 to 511 and y 64 to 159.
    bool near = col >= 5 && col <= 7 && row >= 2 && row <= 4;
    if (near) liftcursor();
    blitrect(eyeframes[k].data(), eyewidth, eyeheight, eyex, eyey);
    if (near) dropcursor();
}
