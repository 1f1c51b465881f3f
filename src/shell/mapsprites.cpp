/*
 * Owns the map window's sprite sets from loadmapsprites to freemapsprites and draws single frames
 * from them, or from any other set, through putframe.
 */
#include "shell/mapsprites.h"

#include "platform/sprite.h"

std::vector<spriteframe> tilesprites;
std::vector<spriteframe> tex7sprites;
std::vector<spriteframe> directsprites;

void loadmapsprites() {
    // Tiles 0-23 are drawn (24-26 are spare); floors 0-19.
    tilesprites = needsprites("spr\\tile.spr", 27);
    tex7sprites = needsprites("spr\\tex7.spr", 20);
    // This set may be missing: cleared, it makes putframe turn down each frame number, so callers
    // need no test of their own.
    if (!loadsprites("spr\\direct.spr", directsprites)) directsprites.clear();
}

void freemapsprites() {
    freesprites(tilesprites);
    freesprites(tex7sprites);
    freesprites(directsprites);
}

void putframe(const std::vector<spriteframe>& set, int frame, uint8_t* target, int x, int y,
              int targetw, int targeth, bool withoffsets) {
    if (frame < 0 || size_t(frame) >= set.size()) return;
    const spriteframe& f = set[size_t(frame)];
    // An empty frame has no pixels to hand to the blitter.
    if (f.data.empty() || f.w == 0 || f.h == 0) return;
    if (withoffsets) {
        x += f.x;
        y += f.y;
    }
    blitsprite(f.data.data(), f.w, f.h, target, x, y, targetw, targeth);
}
