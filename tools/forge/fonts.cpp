/*
 * Turns outline fonts into the game's bitmap fonts and measures text in them. A font file is
 * located through fontconfig, rendered at falling pixel sizes until the assembled glyphs fit the
 * allowed rows, and replaced by block glyphs when any stage fails. The two finished fonts are
 * cached on first use, so the step that writes them and the code that measures text share the same
 * glyphs.
 */
#include "fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace forge {

namespace {

constexpr int firstcode = 33, lastcode = 126;

struct rendered {
    int left = 0, top = 0, advance = 0, w = 0, h = 0;
    bytes ink;  // w x h
};

// Renders every code at one pixel size; false when the face cannot.
bool renderall(FT_Face face, int ppem, std::vector<rendered>& out) {
    // FreeType returns nonzero on error; width 0 means the same as the height.
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(ppem))) return false;
    out.clear();
    for (int c = firstcode; c <= lastcode; ++c) {
        if (FT_Load_Char(face, FT_ULong(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME))
            return false;
        const FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& b = g->bitmap;
        rendered r;
        r.left = g->bitmap_left;
        r.top = g->bitmap_top;
        // Advances are in 1/64 pixel; adding 32 rounds to the nearest: 480 (7.5 pixels) gives 512
        // >> 6 = 8.
        r.advance = int((g->advance.x + 32) >> 6);
        r.w = int(b.width);
        r.h = int(b.rows);
        r.ink.assign(size_t(r.w) * size_t(r.h), 0);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                // Rows are stepped by pitch, not by width, since FreeType may pad them.
                const unsigned char* row = b.buffer + std::ptrdiff_t(y) * b.pitch;
                // Monochrome bitmaps hold eight pixels a byte, leftmost in the highest bit: x = 10
                // reads bit 5 of byte 1.
                r.ink[size_t(y) * size_t(r.w) + size_t(x)] = (row[x >> 3] >> (7 - (x & 7))) & 1;
            }
        out.push_back(std::move(r));
    }
    return true;
}

// Lays the rendered glyphs on one baseline in boxes as wide as their
// advance (wider when the ink overhangs).
fntfont assemble(const std::vector<rendered>& gl, int& rowsout) {
    int ascent = 0, descent = 0;
    for (const rendered& r : gl) {
        // Glyphs without ink must not influence the common height.
        if (!r.h) continue;
        ascent = std::max(ascent, r.top);
        // top counts rows above the baseline, so a glyph 10 rows high with top 8 reaches 2 rows
        // below it.
        descent = std::max(descent, r.h - r.top);
    }
    fntfont f;
    f.h = ascent + descent;
    rowsout = f.h;
    for (const rendered& r : gl) {
        // Ink that would start left of the pen is moved to column 0 instead of being cut off.
        int left = std::max(0, r.left);
        // With advance 7, left 1 and ink 8 wide the box becomes 9.
        int w = std::max(r.advance, left + r.w);
        fntglyph g;
        g.w = std::min(w, 255);
        g.ink.assign(size_t(g.w) * size_t(f.h), 0);
        int y0 = ascent - r.top;
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x)
                if (r.ink[size_t(y) * size_t(r.w) + size_t(x)] && left + x < g.w && y0 + y >= 0 && y0 + y < f.h)
                    g.ink[size_t(y0 + y) * size_t(g.w) + size_t(left + x)] = 1;
        f.glyphs.push_back(std::move(g));
    }
    return f;
}

// Block glyphs: only for a machine without the DejaVu fonts.
fntfont blockfont(int rows) {
    fntfont f;
    f.h = rows;
    for (int c = firstcode; c <= lastcode; ++c) {
        fntglyph g;
        // Ink stays in columns 1 to 4, which leaves spacing on both sides.
        g.w = 7;
        g.ink.assign(size_t(g.w) * size_t(rows), 0);
        for (int y = 2; y < rows - 2; ++y)
            for (int x = 1; x < 5; ++x)
                if (y == 2 || y == rows - 3 || x == 1 || x == 4 || ((c + x + y) % 3 == 0))
                    g.ink[size_t(y) * 7 + size_t(x)] = 1;
        f.glyphs.push_back(std::move(g));
    }
    return f;
}

}  // namespace

fntfont renderfont(const std::filesystem::path& ttf, int maxrows) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib)) {
        std::fprintf(stderr, "forge: FreeType did not start; block glyphs used\n");
        return blockfont(maxrows);
    }
    std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> libguard(lib, FT_Done_FreeType);
    FT_Face face = nullptr;
    if (ttf.empty() || FT_New_Face(lib, ttf.string().c_str(), 0, &face)) {
        std::fprintf(stderr, "forge: cannot read font %s; block glyphs used\n", ttf.string().c_str());
        return blockfont(maxrows);
    }
    // Declared after the library guard so that it is destroyed first: a face must be released
    // before its library.
    std::unique_ptr<FT_FaceRec_, FT_Error (*)(FT_Face)> faceguard(face, FT_Done_Face);
    std::vector<rendered> gl;
    // Sizes fall, so the first fit is the largest. The start lies above maxrows because the ink of
    // these codes can take fewer rows than the nominal size.
    for (int ppem = maxrows + 6; ppem >= 6; --ppem) {
        if (!renderall(face, ppem, gl)) break;
        int rows = 0;
        fntfont f = assemble(gl, rows);
        if (rows <= maxrows) return f;
    }
    std::fprintf(stderr, "forge: font %s does not fit %d rows; block glyphs used\n", ttf.string().c_str(), maxrows);
    return blockfont(maxrows);
}

std::filesystem::path findfont(const char* filename, const char* fcpattern) {
    // fontconfig knows where the system keeps its fonts.
    std::error_code ec;
    std::string cmd = std::string("fc-match -f '%{file}' '") + fcpattern + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    if (!p) return {};
    char buf[1024];
    size_t n = std::fread(buf, 1, sizeof buf - 1, p.get());
    std::filesystem::path found(std::string(buf, n));
    // fc-match answers with the nearest font it has, so a substitute is turned down by comparing
    // file names.
    if (n && found.filename() == filename && std::filesystem::exists(found, ec)) return found;
    return {};
}

const fntfont& merlinfnt() {
    static const fntfont f = renderfont(findfont("DejaVuSerif-Bold.ttf", "DejaVu Serif:bold"), 13);
    return f;
}

const fntfont& arialfnt() {
    static const fntfont f = renderfont(findfont("DejaVuSans.ttf", "DejaVu Sans"), 12);
    return f;
}

// Reading the text as unsigned char keeps codes above 127 from turning negative.
int textwidth(const fntfont& font, const char* text) {
    int pen = 0, tabs = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        int c = *p;
        if (c == ' ') pen += font.glyphs.size() > size_t('a' - 33) ? font.glyphs[size_t('a' - 33)].w : 0;
        else if (c == '\t') pen = ++tabs * 110;
        else if (c >= 33 && c < 33 + int(font.glyphs.size())) pen += font.glyphs[size_t(c - 33)].w;
    }
    return pen;
}

FORGE_STEP(media_fonts) {
    out.write("spr\\merlin.fnt", fntfile(merlinfnt()));
    out.write("spr\\arial.fnt", fntfile(arialfnt()));
}

}  // namespace forge
