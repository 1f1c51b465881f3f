/*
 * Loads two bitmap fonts and draws or measures text with whichever is current. Measuring and
 * drawing both run through walktext, which moves the pen and hands each glyph to a callback, so
 * the two cannot disagree on positions. On-screen text is composed in a buffer holding the picture
 * behind it and then copied back. Until loadfnts has run, the current font is empty and text draws
 * nothing.
 */
#include "platform/font.h"

#include <cstdio>
#include <memory>

#include "platform/fatal.h"
#include "platform/machine/machine.h"
#include "platform/screen.h"

uint8_t fontrows = 0;
int32_t glyphcount = 0;
fontdata merlinfont, arialfont;

namespace {

const fontdata* curfont = &merlinfont;

// Walks a text by the character rules, calling draw(index, pen) for each
// glyph; returns the final pen and the widest pen reached. The k-th tab
// sets the pen to tabbase + k x 110.
template <class F>
int walktext(const char* text, int pen, int tabbase, int* reach, F&& draw) {
    const fontdata& f = *curfont;
    int widest = pen, tabs = 0;
    // Null text counts as empty and returns the starting pen. Bytes are read unsigned so that
    // codes above 127 don't turn negative.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); p && *p; ++p) {
        unsigned c = *p;
        if (c == ' ') {
            pen += f.count > 'a' - 33 ? f.glyphs[size_t('a' - 33)].w : 0;
        } else if (c == '\t') {
            // Tabs are counted, not rounded up from the pen: with tabbase 20 the second tab goes
            // to 240 even if the pen is already past it.
            pen = tabbase + ++tabs * tabwidth;
        } else if (c >= 33 && int(c) <= 32 + f.count) {
            draw(int(c) - 33, pen);
            pen += f.glyphs[c - 33].w;
        }
        if (pen > widest) widest = pen;
    }
    if (reach) *reach = widest;
    return pen;
}

}  // namespace

bool readfnt(const char* name, fontdata& out) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(machine::dosopen(name, "rb"), std::fclose);
    if (!f) return false;
    uint8_t head[5];
    if (std::fread(head, 1, 5, f.get()) != 5) return false;
    int32_t n = int32_t(uint32_t(head[0]) | uint32_t(head[1]) << 8 | uint32_t(head[2]) << 16 |
                        uint32_t(head[3]) << 24);
    uint8_t h = head[4];
    // The space takes the width of 'a', so a font must reach it; nothing
    // beyond code 255 can be asked for.
    if (n < 'a' - 32 || n > 255 - 32 || h == 0) return false;
    fontdata font;
    font.rows = h;
    font.count = n;
    font.glyphs.resize(size_t(n));
    for (glyph& g : font.glyphs) {
        // A width of 0 is valid: the glyph has no pixel bytes, so nothing is read for it and the
        // next byte is the next glyph's width.
        int w = std::fgetc(f.get());
        if (w == EOF) return false;
        g.w = uint8_t(w);
        g.px.resize(size_t(w) * h);
        if (!g.px.empty() && std::fread(g.px.data(), 1, g.px.size(), f.get()) != g.px.size()) return false;
    }
    // Assigned only once the whole file has been read, so a failed read leaves the caller's font
    // as it was.
    out = std::move(font);
    return true;
}

void loadfnts() {
    if (!readfnt("spr\\merlin.fnt", merlinfont)) fatalopen("spr\\merlin.fnt");
    if (!readfnt("spr\\arial.fnt", arialfont)) fatalopen("spr\\arial.fnt");
    pickfont(1);
}

// fontrows and glyphcount are copies taken here. After a font is read again, it must be picked
// again or they keep the old values, which is why loadfnts ends with a pick.
int pickfont(int n) {
    curfont = n == 1 ? &merlinfont : &arialfont;
    fontrows = curfont->rows;
    glyphcount = curfont->count;
    return 1;
}

void closefnts() {}

const fontdata& currentfont() { return *curfont; }

int measuretext(const char* text) {
    return walktext(text, 0, 0, nullptr, [](int, int) {});
}

int textreach(const char* text) {
    int reach = 0;
    walktext(text, 0, 0, &reach, [](int, int) {});
    return reach;
}

void drawglyphclip(int index, uint8_t* buf, int bufw, int bufh, int x, int y, uint8_t colour) {
    const fontdata& f = *curfont;
    if (index < 0 || index >= f.count) return;
    const glyph& g = f.glyphs[size_t(index)];
    for (int r = 0; r < f.rows; ++r) {
        int ty = y + r;
        if (ty < 0 || ty >= bufh) continue;
        for (int c = 0; c < g.w; ++c) {
            int tx = x + c;
            if (tx < 0 || tx >= bufw || !g.px[size_t(r) * g.w + size_t(c)]) continue;
            buf[size_t(ty) * size_t(bufw) + size_t(tx)] = colour;
        }
    }
}

void drawglyph(int index, uint8_t* at, int pitch, uint8_t colour) {
    const fontdata& f = *curfont;
    if (index < 0 || index >= f.count) return;
    const glyph& g = f.glyphs[size_t(index)];
    for (int r = 0; r < f.rows; ++r)
        for (int c = 0; c < g.w; ++c)
            if (g.px[size_t(r) * g.w + size_t(c)]) at[size_t(r) * size_t(pitch) + size_t(c)] = colour;
}

// The pen starts at x but tabs count from 0, so the first tab lands on column 110 whatever x is.
void textintobuf(const char* text, uint8_t colour, int x, int y, uint8_t* buf, int bufw, int bufh) {
    walktext(text, x, 0, nullptr,
             [&](int index, int pen) { drawglyphclip(index, buf, bufw, bufh, pen, y, colour); });
}

void showtext(const char* text, int x, int y, uint8_t colour) {
    // The buffer spans the widest the pen reaches, so a tab that moves the
    // pen back cuts nothing.
    int w = textreach(text);
    w += w & 1;
    int h = fontrows;
    // The rectangle cut to the screen, even in width.
    int x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
    // Text 20 wide at x = -5 gives x0 = 0 and x1 = 15; the odd width is then cut to 14, losing the
    // last column.
    int x1 = x + w > 640 ? 640 : x + w, y1 = y + h > 480 ? 480 : y + h;
    int cw = x1 - x0, ch = y1 - y0;
    cw -= cw & 1;
    if (cw <= 0 || ch <= 0) return;  // nothing of the text is on the screen
    std::vector<uint8_t> buf(size_t(cw) * size_t(ch));
    // The background is fetched first because glyphs write only their ink; the blit would
    // otherwise put a black box around the text.
    grabrect(buf.data(), x0, y0, x0 + cw, y0 + ch);
    // The pen runs in screen coordinates with tabs counted from x, matching what textreach
    // measured from 0. Subtracting x0 and y0 turns positions into buffer ones, negative where the
    // text starts off screen, and drawglyphclip drops those pixels.
    walktext(text, x, x, nullptr, [&](int index, int pen) {
        drawglyphclip(index, buf.data(), cw, ch, pen - x0, y - y0, colour);
    });
    blitrect(buf.data(), cw, ch, x0, y0);
}

void showtext0(const char* text, int x, int y, uint8_t colour) { showtext(text, x, y, colour); }
void showtext1(const char* text, int x, int y, uint8_t colour) { showtext(text, x, y, colour); }
void showtext2(const char* text, int x, int y, uint8_t colour) { showtext(text, x, y, colour); }
