// The two fire effects: the explosion over a square and the fire in a map
// cell.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/drawing.h"
#include "platform/fade.h"
#include "platform/fastrandom.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/screen.h"
#include "platform/screeneffects.h"

namespace {

void explosionramp(int32_t scheme) {
    uint8_t ramp[16 * 3];
    for (int k = 0; k < 16; ++k) {
        uint8_t* e = ramp + 3 * k;
        switch (scheme) {
            case 2: e[0] = uint8_t(50 - 2 * k), e[1] = 0, e[2] = uint8_t(50 - 2 * k); break;
            case 3: e[0] = 10, e[1] = uint8_t(63 - 2 * k), e[2] = 10; break;
            case 4: e[0] = e[1] = e[2] = uint8_t(63 - k); break;
            default: e[0] = uint8_t(2 * k + 25), e[1] = uint8_t(k / 2), e[2] = 0; break;
        }
    }
    writepalette(1, 16, ramp);
}

// The part of the square around the centre that lies on the page; the
// screen's transfers take only rectangles on the page.
struct onpage {
    int32_t x0, y0, x1, y1;
    int32_t width() const { return x1 - x0; }
    bool holds(int32_t x, int32_t y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

onpage squareonpage(int32_t x, int32_t y, int32_t r) {
    return {std::max(x - r, 0), std::max(y - r, 0), std::min(x + r, int32_t(machine::screenw)),
            std::min(y + r, int32_t(machine::screenh))};
}

// One frame of the explosion: every offset within s of the centre is lit by
// its distance and a little noise, or shows the saved square. The noise is
// drawn for pixels off the page too, so an explosion at an edge keeps the
// effects' generator where one in the open leaves it.
void explosionframe(int32_t x, int32_t y, int32_t r, int32_t s, const onpage& box, const std::vector<uint8_t>& saved) {
    const int32_t reach = r + 2 < s ? r + 2 : s;
    for (int32_t dy = -r; dy < r; ++dy)
        for (int32_t dx = -r; dx < r; ++dx) {
            if (std::abs(dx) > s || std::abs(dy) > s) continue;
            const int32_t d = int32_t(std::sqrt(double(dx * dx + dy * dy)));
            int32_t v = reach - 2 * d;
            v += fastrandom(fastrandom(d));
            v += fastrandom(fastrandom(5));
            if (!box.holds(x + dx, y + dy)) continue;
            const uint8_t saw = saved[size_t(y + dy - box.y0) * size_t(box.width()) + size_t(x + dx - box.x0)];
            plotproc(x + dx, y + dy, v > 0 ? uint32_t(v < 16 ? v : 16) : saw);
        }
    syncretrace();
}

}  // namespace

void explosion(int32_t x, int32_t y, int32_t r, int32_t frames, int32_t scheme) {
    if (r <= 0) return;
    explosionramp(scheme);
    const onpage box = squareonpage(x, y, r);
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return;
    std::vector<uint8_t> saved(size_t(box.width()) * size_t(box.y1 - box.y0));
    grabrect(saved.data(), box.x0, box.y0, box.x1, box.y1);
    for (int32_t s = 1; s < 3 * frames; s += 3) explosionframe(x, y, r, s, box, saved);
    for (int32_t s = 2 * frames - 1; s > 0; s -= 2) explosionframe(x, y, r, s, box, saved);
    blitrect(saved.data(), box.width(), box.y1 - box.y0, box.x0, box.y0);
}

namespace {

constexpr int cellside = 36, cellbytes = cellside * cellside;

void burnramp() {
    uint8_t ramp[16 * 3];
    for (int k = 0; k < 16; ++k) ramp[3 * k] = uint8_t(4 * k), ramp[3 * k + 1] = uint8_t(k / 2), ramp[3 * k + 2] = 0;
    ramp[3] = 2, ramp[4] = 5, ramp[5] = 35;  // entry 2: the blue heart of the flame
    writepalette(1, 16, ramp);
}

// New heat at the foot of the cell.
void feedfire(int32_t* fire) {
    for (int column = 10; column <= 25; ++column)
        for (int row = 21; row <= 35; ++row) {
            if (fastrandom(10) != 0) continue;
            const int32_t heat = row - 20 + fastrandom(36 - row);
            fire[row * cellside + column + 10 - fastrandom(20)] = heat;
        }
}

// The heat rises and cools; the cell shows through where it is cold.
void spreadfire(int32_t* fire, const uint8_t* cell, uint8_t* out) {
    for (int i = 0; i < cellbytes; ++i) {
        if (fastrandom(2) != 0 && i < cellbytes - 3 * cellside) {
            const int32_t left = i > 0 ? fire[i - 1] : 0;
            fire[i] = (4 * fire[i + 72] + 2 * fire[i] + 4 * fire[i + 36] + 4 * fire[i + 1] + 2 * left) / 16;
        }
        if (fastrandom(20) == 0 && i < cellbytes - 2 * cellside) fire[i] = fire[i + 36];
        if (fastrandom(60) == 0) fire[i] = 0;
        out[i] = fire[i] < 1 ? cell[i] : uint8_t(fire[i]);
    }
}

}  // namespace

void burncell(int32_t x, int32_t y) {
    std::vector<uint8_t> cell(cellbytes), out(cellbytes);
    std::vector<int32_t> fire(cellbytes);
    grabrectpart(cell.data(), x, y, x + cellside, y + cellside);
    burnramp();
    for (int frame = 0; frame < 100 && !keywaiting(); ++frame) {
        if (frame < 60) feedfire(fire.data());
        spreadfire(fire.data(), cell.data(), out.data());
        for (int i = 0; i < 4; ++i) syncretrace();
        blitrectpart(out.data(), cellside, cellside, x, y);
    }
    if (keywaiting()) getkey();
}
