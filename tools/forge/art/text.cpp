/*
 * Measures and draws strings in a font whose first glyph stands for character 33; both jobs add up
 * the same per-character advance, so textwidth equals the distance drawtext moves the pen.
 */
#include "art/text.h"

namespace art {

namespace {

int advance(const forge::fntfont& f, unsigned char ch) {
    // A space has no glyph (32 - 33 is -1), so it borrows the width of 'a'; glyph rejects that
    // index and draws nothing.
    if (ch == ' ') ch = 'a';
    int i = int(ch) - 33;
    return i >= 0 && i < int(f.glyphs.size()) ? f.glyphs[size_t(i)].w : 0;
}

void glyph(canvas& c, const forge::fntfont& f, int x, int y, unsigned char ch, colour k, int zoom) {
    int i = int(ch) - 33;
    if (i < 0 || i >= int(f.glyphs.size())) return;
    const auto& g = f.glyphs[size_t(i)];
    for (int gy = 0; gy < f.h; ++gy)
        for (int gx = 0; gx < g.w; ++gx)
            if (g.ink[size_t(gy * g.w + gx)])
                for (int zy = 0; zy < zoom; ++zy)
                    for (int zx = 0; zx < zoom; ++zx) c.set(x + gx * zoom + zx, y + gy * zoom + zy, k);
}

}  // namespace

int textwidth(const forge::fntfont& font, const char* text, int zoom) {
    int w = 0;
    for (const char* p = text; *p; ++p) w += advance(font, static_cast<unsigned char>(*p)) * zoom;
    return w;
}

int drawtext(canvas& c, const forge::fntfont& font, int x, int y, const char* text, colour ink, int zoom) {
    // Pass 0 lays the shadow and pass 1 the ink over it, each starting the pen again at x.
    for (int pass = 0; pass < 2; ++pass) {
        int pen = x;
        for (const char* p = text; *p; ++p) {
            unsigned char ch = static_cast<unsigned char>(*p);
            if (pass == 0)
                glyph(c, font, pen + zoom, y + zoom, ch, colour{2, 2, 2}, zoom);
            else
                glyph(c, font, pen, y, ch, ink, zoom);
            pen += advance(font, ch) * zoom;
        }
        if (pass == 1) return pen;
    }
    return x;
}

}  // namespace art
