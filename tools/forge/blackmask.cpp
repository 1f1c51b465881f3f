// spr\black.blk: the fog over cells a player has never seen, as a raw
// 50 x 50 image. Its shape is the game's own drawdarkmask table, so the
// encoded blob and the fast stamp cover the same pixels: colour 0 where the
// shape is set, the transparent value elsewhere (and at (0,0), which the
// encoder takes as its transparent colour).
#include "forge.h"
#include "platform/sprite.h"

namespace {

constexpr uint8_t transparent = 255;  // any colour but 0

}  // namespace

FORGE_STEP(blackmask) {
    forge::bytes img(size_t(fogblockbytes), transparent);
    for (int y = 0; y < darkmasksize; ++y)
        for (int x = 0; x < darkmasksize; ++x)
            if (darkmaskpixel(x, y)) img[size_t(y) * darkmasksize + size_t(x)] = 0;
    out.write("spr\\black.blk", img);
}
