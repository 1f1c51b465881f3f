// Forge steps for the map's ground: tiles and floor variants (the fog blob,
// spr\black.blk, is written with the game's own mask shape).
#include "art/output.h"
#include "art/sheet.h"
#include "art/terrain.h"

FORGE_STEP(art_maptiles) {
    auto tiles = art::tileframes();
    art::writesprites(out, "spr\\tile.spr", tiles);
    art::writesheet("tiles", tiles, 12, 3);
    auto floors = art::floorframes();
    art::writesprites(out, "spr\\tex7.spr", floors);
    art::writesheet("floors", floors, 10, 3);
}
