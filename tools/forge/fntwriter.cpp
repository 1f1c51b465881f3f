/*
 * Checks and serialises a font in one pass; a bad glyph throws, so the caller never receives a
 * partial image.
 */
#include "fntwriter.h"

#include <stdexcept>

namespace forge {

bytes fntfile(const fntfont& font) {
    if (font.h < 1 || font.h > 255) throw std::invalid_argument("font height out of 1..255");
    bytes out;
    put32(out, uint32_t(font.glyphs.size()));
    put8(out, uint32_t(font.h));
    for (const fntglyph& g : font.glyphs) {
        if (g.w < 0 || g.w > 255) throw std::invalid_argument("glyph width out of 0..255");
        if (g.ink.size() != size_t(g.w) * size_t(font.h))
            throw std::invalid_argument("glyph ink is not w x h");
        // Only the width is stored per glyph, because the height is shared by the whole font.
        put8(out, uint32_t(g.w));
        for (uint8_t v : g.ink) out.push_back(v ? 1 : 0);
    }
    return out;
}

}  // namespace forge
