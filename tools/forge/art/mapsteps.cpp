// Forge steps for the map window's own art: the ground, the path signs and
// the city-growth animations (the fog blob, spr\black.blk, is written with
// the game's own mask shape). The contact sheets show the signs and the
// growth over the ground they are drawn on.
#include <cstdlib>
#include <string>

#include "art/citygrowth.h"
#include "art/citytiles.h"
#include "art/mapart.h"
#include "art/pathsigns.h"
#include "art/sheet.h"
#include "art/terrain.h"

namespace {


void sheets() {
    if (!std::getenv("KELVORIN_ARTSHEETS")) return;
    constexpr int S = art::cellsize;
    auto tiles = art::tileframes();
    auto floors = art::floorframes();
    art::writesheet("tiles", tiles, 12, 3);
    art::writesheet("floors", floors, 10, 3);
    // Every sign over floor, rock, bronze, farmland, a city and fog.
    auto signs = art::pathsignframes();
    art::board p(art::pathsigncount, 6);
    static const int grounds[5] = {-1, art::tile::rock, art::tile::orefirst + 1, art::tile::farmrich, art::tile::cityfirst + 2};
    for (int r = 0; r < 6; ++r)
        for (int d = 0; d < art::pathsigncount; ++d) {
            int x = d * S, y = r * S;
            p.put(floors[size_t((d * 3 + r) % 13)], x, y);
            if (r < 5 && grounds[r] >= 0) p.put(tiles[size_t(grounds[r])], x, y);
            if (r == 5) p.fog(x, y);
        }
    for (int r = 0; r < 6; ++r)
        for (int d = 0; d < art::pathsigncount; ++d) p.put(signs[size_t(d)], d * S, r * S);
    art::writesheet("pathsigns", {p.f}, 1, 3);
    // Each growth set frame by frame, on the 3 x 3 cells around the city.
    for (int s = 0; s < art::citysizes; ++s) {
        std::vector<art::frame> growth;
        auto frames = art::citygrowthframes(s);
        for (auto& fr : frames) {
            art::board g(3, 3);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) g.put(floors[size_t((c * 5 + r * 3 + s) % 13)], c * S, r * S);
            g.put(tiles[art::tile::rock], 0, 0);
            g.put(tiles[art::tile::farmmedium], 2 * S, 2 * S);
            g.put(fr, S, S);
            growth.push_back(g.f);
        }
        art::writesheet("citygrowth" + std::to_string(s), growth, art::citygrowthcount / 2, 3);
    }
}

}  // namespace

FORGE_STEP(art_maptiles) {
    art::writemapart(out);
    sheets();
}
