// A mock of the map window, for looking at the art together: ground, tiles,
// fog, figures and cell animations as the map view lays them. Written only
// beside the other contact sheets (KELVORIN_ARTSHEETS).
#include <cstdlib>

#include "art/cellanims.h"
#include "art/figures.h"
#include "art/sheet.h"
#include "art/terrain.h"
#include "forge.h"

FORGE_STEP(art_zz_mockview) {
    if (!std::getenv("KELVORIN_ARTSHEETS")) return;
    auto tiles = art::tileframes();
    auto floors = art::floorframes();
    auto figs = art::figuresprites();
    auto ws = art::weaponsprites();
    auto wiz = art::wizardsprites();
    auto eng = art::enginesprites();
    auto small = art::smallsprites();
    art::board b(12, 7);
    auto cell = [&](int c, int r) { return std::pair<int, int>{c * 36, r * 36}; };
    // Ground everywhere, then the rows.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 12; ++c) b.put(floors[size_t((c * 7 + r * 3) % 13)], c * 36, r * 36);
    for (int c = 0; c < 12; ++c) b.put(tiles[size_t(c)], cell(c, 0).first, 0);
    for (int c = 0; c < 12; ++c) b.put(tiles[size_t(12 + c)], cell(c, 1).first, 36);
    for (int c = 0; c < 9; ++c) {  // buried ore: rock, then the ore
        b.put(tiles[19], c * 36, 72);
        b.put(tiles[size_t(3 + c)], c * 36, 72);
    }
    b.put(tiles[19], 9 * 36, 72);
    b.fog(10 * 36, 72);
    b.fog(11 * 36, 72);
    // The races with weapons, armour and mounts.
    for (int r = 0; r < 8; ++r) {
        int x = r * 36, y = 108;
        int weapon = 8 + (r * 7) % 55, armour = r % 2 ? 67 + r : 200;
        if (weapon == 20 || (weapon >= 19 && weapon <= 21)) weapon = 10;
        int body = r * 15 + (armour == 200 ? 0 : armour - 66);
        b.put(figs[size_t(body)], x, y);
        if (r % 3 == 0) b.put(figs[size_t(134 + r % 4)], x, y);
        const auto& o = ws.offsets[size_t(r)][size_t(weapon - 8)];
        b.put(ws.frames[size_t(weapon - 8)], x + o.x, y + o.y, false);
        b.put(small[size_t(r + 1)], x, y);
    }
    b.put(tiles[16], 8 * 36, 108);
    b.put(art::bannerframes(2)[0], 8 * 36, 108);
    b.put(tiles[18], 9 * 36, 108);
    b.put(art::bannerframes(5)[1], 9 * 36, 108);
    // Wizards, crews, engines, creatures.
    for (int k = 0; k < 4; ++k) {
        int r = k * 2;
        b.put(figs[size_t(r * 15)], k * 36, 144);
        b.put(wiz[size_t(r * 6 + k + 2)], k * 36, 144);
    }
    int crews[4] = {19, 39, 57, 60};
    for (int k = 0; k < 4; ++k) {
        const auto& o = ws.offsets[0][size_t(crews[k] - 8)];
        b.put(ws.frames[size_t(crews[k] - 8)], (4 + k) * 36 + o.x, 144 + o.y, false);
    }
    for (int k = 0; k < 4; ++k) b.put(eng[size_t(k * 7 % 30)], (8 + k) * 36, 144);
    for (int k = 0; k < 12; ++k) b.put(figs[size_t(120 + k)], k * 36, 180);
    // Animations: belts over opened ore, the pick, the building site, a rotor.
    b.put(tiles[7], 10 * 36, 0);
    b.put(art::beltframes(0)[0], 10 * 36, 0);
    b.put(art::pickframes()[4], 11 * 36, 0);
    b.put(art::buildframes()[2], 11 * 36, 36);
    art::writesheet("mockview", {b.f}, 1, 2);
    // A field of plain floor, rock and farmland, for the seams between tiles.
    art::board field(8, 6);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 8; ++c) {
            field.put(floors[(r == 2 && c < 7) ? 1 : 0], c * 36, r * 36);
            if (c >= 5 && r <= 2) field.put(tiles[19], c * 36, r * 36);
            if (c < 2 && r >= 4) field.put(tiles[size_t(r - 4)], c * 36, r * 36);
            if (c == 6 && r == 1) field.put(tiles[5], c * 36, r * 36);
            if (c == 3 && r == 4) field.put(tiles[22], c * 36, r * 36);
        }
    field.fog(7 * 36, 5 * 36);
    art::writesheet("mockfield", {field.f}, 1, 2);
}
