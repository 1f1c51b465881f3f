// Forge steps for the unit figures and their parts.
#include <cstdio>

#include "art/figures.h"
#include "art/output.h"
#include "art/sheet.h"

// Each set is built once, written to its sprite file and mostly also to a contact sheet;
// writesheet returns at once unless KELVORIN_ARTSHEETS is set.
FORGE_STEP(art_figures) {
    auto figs = art::figuresprites();
    art::writesprites(out, "spr\\figure.spr", figs);
    art::writesheet("figures", figs, 15, 2);
    auto ws = art::weaponsprites();
    art::writesprites(out, "spr\\weapons.spr", ws.frames);
    art::writesheet("weapons", ws.frames, 11, 3);
    for (int r = 0; r < art::races; ++r) {
        forge::bytes b;
        for (auto& o : ws.offsets[size_t(r)]) {
            // Going through int32_t keeps the bits of a negative offset: -3 is stored as
            // 0xFFFFFFFD. The pairs follow in weapon order with no count before them.
            forge::put32(b, uint32_t(int32_t(o.x)));
            forge::put32(b, uint32_t(int32_t(o.y)));
        }
        char name[32];
        std::snprintf(name, sizeof name, "spr\\weapons.of%d", r);
        out.write(name, b);
    }
    auto wiz = art::wizardsprites();
    art::writesprites(out, "spr\\wiz.spr", wiz);
    art::writesheet("wizards", wiz, 12, 3);
    auto eng = art::enginesprites();
    art::writesprites(out, "spr\\engine.spr", eng);
    art::writesheet("engines", eng, 15, 3);
    auto small = art::smallsprites();
    art::writesprites(out, "spr\\small.spr", small);
}
