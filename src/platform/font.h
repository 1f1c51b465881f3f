// The game's two bitmap fonts: spr\merlin.fnt (font 1, decorative) and
// spr\arial.fnt (font 2, plain); one is current. A glyph's non-zero bytes are
// ink, drawn in the caller's colour; zero bytes leave the background.
//
// Character rules, shared by measuring and drawing: a space advances by the
// width of 'a'; the k-th tab sets the pen to k x 110 from the text's start;
// codes 33 to 32 + glyph count draw their glyph and advance by its width;
// every other code draws and advances nothing.
#pragma once

#include <cstdint>
#include <vector>

struct glyph {
    uint8_t w = 0;
    std::vector<uint8_t> px;  // w x rows bytes, row by row
};

struct fontdata {
    std::vector<glyph> glyphs;  // index = code - 33
    uint8_t rows = 0;           // height of every glyph
    int32_t count = 0;
};

constexpr int tabwidth = 110;

extern uint8_t fontrows;     // the current font's height
extern int32_t glyphcount;   // the current font's glyph count
extern fontdata merlinfont, arialfont;

// Reads both fonts and makes merlin current. A missing or damaged font ends
// the game with fatalopen(its name).
void loadfnts();
// Reads one font file. False when it is missing or damaged (fewer than 65
// glyphs, which leaves no 'a' for the space; data short of the file).
bool readfnt(const char* name, fontdata& out);
// 1 selects merlin, any other value arial. Returns 1.
int pickfont(int n);
void closefnts();
// The current font itself (tests, measuring in other modules).
const fontdata& currentfont();

// The pen position after the last character.
int measuretext(const char* text);
// The widest the pen reaches (a tab can move it back).
int textreach(const char* text);

// Draws text with its top-left corner at (x, y) on the active page, over the
// picture there, clipped to the screen.
void showtext(const char* text, int x, int y, uint8_t colour);
void showtext0(const char* text, int x, int y, uint8_t colour);
void showtext1(const char* text, int x, int y, uint8_t colour);
void showtext2(const char* text, int x, int y, uint8_t colour);

// Draws text into a byte buffer, each ink pixel clipped to it. Tabs count
// from the buffer's left edge.
void textintobuf(const char* text, uint8_t colour, int x, int y, uint8_t* buf, int bufw, int bufh);
// One glyph of the current font into a buffer, clipped pixel by pixel.
void drawglyphclip(int index, uint8_t* buf, int bufw, int bufh, int x, int y, uint8_t colour);
// One glyph at a buffer position, unclipped: the caller keeps it inside.
void drawglyph(int index, uint8_t* at, int pitch, uint8_t colour);
