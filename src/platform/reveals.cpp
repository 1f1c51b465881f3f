// The reveals: an image brought into a screen area by a dissolve, a growing
// or shrinking circle, a speckled disc, or a shape behind a shrinking disc.
#include <algorithm>
#include <vector>

#include "platform/fade.h"
#include "platform/fastrandom.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/screeneffects.h"

namespace {

using bytes = std::vector<uint8_t>;

bytes grabarea(int32_t x, int32_t y, int32_t w, int32_t h) {
    bytes b(size_t(w) * size_t(h));
    grabrectpart(b.data(), x, y, x + w, y + h);
    return b;
}

// Left squared, so that callers compare it with a squared radius and need no root. The centre is
// (w / 2, h / 2), rounded down.
int32_t squaredistance(int32_t col, int32_t row, int32_t w, int32_t h) {
    const int32_t dx = col - w / 2, dy = row - h / 2;
    return dx * dx + dy * dy;
}

bool goodarea(int32_t w, int32_t h, const uint8_t* image) { return w > 0 && h > 0 && image; }

}  // namespace

void dissolvein(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* image) {
    if (!goodarea(w, h, image)) return;
    const size_t size = size_t(w) * size_t(h);
    bytes work(size + 20, 0);  // a group near the end reaches 12 bytes past it
    // Waits for the button to be let go, so that the click which led here does not cut the
    // dissolve short.
    for (trackmouse(); mouseleft; trackmouse()) machine::idle();
    blitrectpart(work.data(), w, h, x, y);
    for (int n = 20; n >= 1; --n) {
        trackmouse();
        // Noted before the pass is worked out: a key or click still lets this pass be drawn, then
        // the loop ends. The key is not taken from the queue here.
        const bool last = keywaiting() || mouseleft;
        for (int32_t row = 0; row < h; ++row) {
            uint8_t* line = work.data() + size_t(row) * size_t(w);
            const size_t base = size_t(row) * size_t(w);
            for (int32_t c = 0; c < w; c += fastrandom(40)) {
                // Smears the row by pulling pixels from 8 columns to the right. Near the right
                // edge this reads and writes into the next row, which follows directly in the
                // buffer.
                for (int k = 0; k < 5; ++k)
                    if (fastrandom(w) != 0) line[c + k] = line[c + k + 8];
                for (int k = 0; k < 5; ++k)
                    if (fastrandom(2) != 0) {
                        // The group may run past the last pixel, where work has spare bytes but
                        // image has none, so the index is checked first.
                        const size_t at = base + size_t(c + k);
                        line[c + k] = at < size ? image[at] : 0;
                    }
            }
        }
        if (n % 2) syncretrace();
        blitrectpart(work.data(), w, h, x, y);
        if (last) break;
    }
    // The random passes leave pixels unset, so the whole image is put at the end.
    blitrectpart(image, w, h, x, y);
}

// From 86 x 86 up the half size stays at 43, which bounds the number of steps; otherwise it is
// half the longer side, so 60 x 40 gives 30.
int32_t revealhalfsize(int32_t w, int32_t h) { return w >= 86 && h >= 86 ? 43 : std::max(w, h) / 2; }

// The factor 1.4 is close to the square root of 2, the reach from centre to corner of a square: 43
// gives 60.
int32_t revealradii(int32_t w, int32_t h) { return int32_t(1.4f * float(revealhalfsize(w, h))); }

namespace {

void brownramp() {
    uint8_t ramp[16 * 3];
    // Entry k gets (3k, 2k, k), from (3, 2, 1) up to (48, 32, 16).
    for (int k = 1; k <= 16; ++k) ramp[3 * (k - 1)] = uint8_t(3 * k), ramp[3 * k - 2] = uint8_t(2 * k), ramp[3 * k - 1] = uint8_t(k);
    writepalette(1, 16, ramp);
}

// One radius of a circle reveal: the image inside (growing) or outside
// (shrinking) the edge; elsewhere ramp colours step down and every other
// value takes the old picture's pixel back.
void circlestep(bytes& work, const bytes& old, const uint8_t* image, int32_t w, int32_t h, int32_t radius,
                bool growing) {
    // The 75 widens small circles most: radius 1 gives 76, radius 60 gives 3675. The corner of an
    // 86 x 86 area lies at 3698, so a growing circle leaves it to the final blit.
    const int32_t edge = radius * radius + 75;
    for (int32_t row = 0; row < h; ++row)
        for (int32_t col = 0; col < w; ++col) {
            const size_t i = size_t(row) * size_t(w) + size_t(col);
            const int32_t q = squaredistance(col, row, w, h);
            // The trail is kept in the pixel values themselves: an image pixel valued 5 that the
            // shrinking circle's rule no longer covers would count down by value, not by origin,
            // so any value from 2 to 16 steps down to 1 and then gives way to the old pixel.
            if (growing ? q < edge : q > edge) work[i] = image[i];
            else if (work[i] >= 2 && work[i] <= 16) --work[i];
            else work[i] = old[i];
        }
}

void circlereveal(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* image, bool growing) {
    if (!goodarea(w, h, image)) return;
    brownramp();
    const float reach = 1.4f * float(revealhalfsize(w, h));
    const bytes old = grabarea(x, y, w, h);
    // Value 1 is below the range that counts down, so the first step gives the old pixel wherever
    // the image does not show yet.
    bytes work(old.size(), 1);
    int32_t shown = 0;
    auto step = [&](int32_t radius) {
        circlestep(work, old, image, w, h, radius, growing);
        // The first two steps change only the buffer; drawing starts with the third.
        if (++shown >= 3) {
            syncretrace();
            blitrectpart(work.data(), w, h, x, y);
        }
    };
    if (growing)
        for (int32_t radius = 1; float(radius) < reach; ++radius) step(radius);
    else
        for (int32_t radius = int32_t(reach); radius >= 1; --radius) step(radius);
    syncretrace();
    blitrectpart(image, w, h, x, y);
}

}  // namespace

void growreveal(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* image) {
    circlereveal(x, y, w, h, image, true);
}

void shrinkreveal(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* image) {
    circlereveal(x, y, w, h, image, false);
}

void speckreveal(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* image, int32_t (*random)(int32_t)) {
    if (!goodarea(w, h, image) || !random) return;
    bytes work = grabarea(x, y, w, h);
    // No pixel is farther from the centre than this, so the last rounds speckle the whole area and
    // fill it further.
    const int32_t last = std::max(w, h);
    for (int32_t radius = 1; radius <= last; ++radius) {
        for (int32_t row = 0; row < h; ++row)
            for (int32_t col = 0; col < w; ++col) {
                // Drawn before the distance test, so pixels outside the disc use up random numbers
                // too; moving the test would change the sequence.
                const bool speck = random(radius + 1) == 0 || random(radius + 20) == 0;
                if (speck && squaredistance(col, row, w, h) <= radius * radius) {
                    const size_t i = size_t(row) * size_t(w) + size_t(col);
                    work[i] = image[i];
                }
            }
        if (keywaiting()) break;
        blitrectpart(work.data(), w, h, x, y);
    }
    // Takes the key that cut the reveal short, so that the caller does not see it.
    if (keywaiting()) getkey();
    blitrectpart(image, w, h, x, y);
}

void rimreveal(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* shape) {
    if (!goodarea(w, h, shape)) return;
    const bytes under = grabarea(x, y, w, h);
    uint8_t ramp[16 * 3] = {};  // entry 1 black, 2-16 a grey ramp
    // Entry 2 is (7, 7, 7) and entry 16 is (63, 63, 63), the brightest a 6-bit DAC holds.
    for (int k = 2; k <= 16; ++k) std::fill_n(ramp + 3 * (k - 1), 3, uint8_t(4 * (k - 1) + 3));
    writepalette(1, 16, ramp);
    bytes frame(under.size());
    const int32_t most = std::max(w, h);
    // At most 59 steps are shown: a longer side of 100 runs s from 41 to 99, so the radius falls
    // from 59 to 1. A side of 40 starts at radius 40.
    for (int32_t s = most < 60 ? 0 : most - 59; s <= most - 1; ++s) {
        const int32_t radius = most - s;
        for (int32_t row = 0; row < h; ++row)
            for (int32_t col = 0; col < w; ++col) {
                const size_t i = size_t(row) * size_t(w) + size_t(col);
                // Zero in the shape is transparent. Each frame is built anew from under and shape,
                // so nothing carries over between steps.
                if (!shape[i]) frame[i] = under[i];
                else frame[i] = squaredistance(col, row, w, h) < radius * radius ? 1 : shape[i];
            }
        syncretrace();
        blitrectpart(frame.data(), w, h, x, y);
    }
}
