#include "shell/testcardart.h"

#include <algorithm>
#include <vector>

#include "platform/screen.h"
#include "platform/sprite.h"
#include "platform/spriteset.h"
#include "platform/unitfigure.h"
#include "shell/cellanim.h"

namespace {

constexpr int pitch = 432;

void put(const spriteframe& f, uint8_t* buf, int x, int y) {
    blitsprite(f.data.data(), f.w, f.h, buf, x + f.x, y + f.y, pitch, pitch);
}

}  // namespace

void drawtestcardart(uint8_t* viewbuf) {
    if (figuresprites.empty()) loadfiguresprites();
    static bool offsets = false;
    if (!offsets) loadweaponoffsets(), offsets = true;
    auto tiles = needsprites("spr\\tile.spr", 24);
    auto floors = needsprites("spr\\tex7.spr", 20);
    // Window rows 6-9 are buffer rows 7-10.
    auto cellx = [](int col) { return col * 36 + 36; };
    auto celly = [](int row) { return row * 36 + 36; };
    for (int row = 6; row <= 9; ++row)
        for (int col = 0; col < 10; ++col) put(floors[size_t((col * 3 + row) % 13)], viewbuf, cellx(col), celly(row));
    // Rows 7-9: the 24 tiles in order (rock without floor, as the map draws
    // it), then six floor variants.
    for (int t = 0; t < 30; ++t) {
        int col = t % 10, row = 7 + t / 10;
        if (t < 24) {
            if (t == 19 || (t >= 3 && t <= 11 && t % 2)) put(tiles[19], viewbuf, cellx(col), celly(row));
            put(tiles[size_t(t)], viewbuf, cellx(col), celly(row));
        } else {
            put(floors[size_t(t - 24 + 14)], viewbuf, cellx(col), celly(row));
        }
    }
    // Row 6: the eight races, each with its own weapon, armour and mount,
    // then a wizard and a digging machine.
    uint8_t* savedbuf = drawbuf;
    int32_t savedw = drawwidth, savedh = drawheight;
    drawbuf = viewbuf, drawwidth = pitch, drawheight = pitch;
    static const int weapons[8] = {17, 10, 25, 15, 44, 28, 34, 13};
    for (int r = 0; r < 8; ++r)
        drawfigure(r, weapons[r], r % 3 == 2 ? 200 : 67 + r * 2 - (r > 6), r % 2 ? 63 + r / 2 % 4 : 200, cellx(r),
                   celly(6), uint32_t(r) | figurebadge);
    drawfigure(3, 20, 200, 200, cellx(8), celly(6), 3 | figurebadge);
    drawfigure(200, 300 + 3 * rotorindex('d') + 1, 200, 200, cellx(9), celly(6), 5);
    drawbuf = savedbuf, drawwidth = savedw, drawheight = savedh;
    blitsubrect(viewbuf + celly(6) * pitch + cellx(0), 360, 144, 10, 226, pitch - 360);
    // The animations: a banner on each city, belts on three mines, the pick,
    // the building site and the machine's rotor digging down.
    clearviewanims();
    for (int t = 14; t <= 18; ++t) startcellanim(t % 10, 7 + t / 10, setbanner0 + (t - 14) * 2 % 8);
    startcellanim(4, 7, setbelt0);      // rich bronze
    startcellanim(3, 7, setbelt0 + 1);  // rich iron
    startcellanim(5, 7, setbelt0 + 2);  // rich mithril
    startcellanim(4, 9, setpick);
    startcellanim(5, 9, setbuild);
    startcellanim(9, 6, setrotor0 + 3 * rotorindex('d') + 1);
    freesprites(tiles);
    freesprites(floors);
}
