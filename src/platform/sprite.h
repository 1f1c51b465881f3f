// Sprites: rows of runs, drawn into memory buffers (never to the screen; a
// finished buffer goes up with blitrect).
//
// A sprite of w x h is h rows, no header; each row is runs covering exactly
// w pixels:
//   0x17 n        skip n pixels (the target keeps them)
//   0x0B n b...   copy the n bytes, colour 0 included
//   0x00          end of the row
// Counts are single bytes, so sprites are at most 255 wide.
//
// The frame blitters (mirror, mesh, remap, shadow) decode a frame onto a
// cleared area first and treat colour 0 as transparent. They decode into a
// scratch of their own, so they never disturb picbuf.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint8_t spriteskip = 0x17;
constexpr uint8_t spritecopy = 0x0B;
constexpr uint8_t spriteend = 0x00;
constexpr int32_t spritemaxw = 255;
constexpr int32_t spritemaxh = 255;

// The most bytes encodesprite can write for a w x h image.
size_t encodedmax(int32_t w, int32_t h);
// Encodes w x h pixels, row after row; the first pixel's colour is the
// transparent one. out must hold encodedmax(w, h) bytes; outlen gets the
// bytes written. Memory that cannot be had ends the program (exit 1).
void encodesprite(const uint8_t* pixels, int32_t w, int32_t h, uint8_t* out, int32_t& outlen);
std::vector<uint8_t> encodesprite(const uint8_t* pixels, int32_t w, int32_t h);

// True when size bytes of data are exactly h well-formed rows of w pixels:
// only the three codes, runs of 1-255 summing to w, one end code a row.
bool spriterowsvalid(const uint8_t* data, size_t size, int32_t w, int32_t h);
// As spriterowsvalid, for a sprite set's loader: a bad frame is reported
// once on the error stream (name and frame number); the loader then keeps it
// as an empty frame, which draws nothing.
bool checkspriteframe(const uint8_t* data, size_t size, int32_t w, int32_t h, const char* name,
                      int32_t frame);

// Draws the sprite with its top-left corner at (x, y), clipped to the target
// [0, targetw) x [0, targeth).
void blitsprite(const uint8_t* data, int32_t w, int32_t h, uint8_t* target, int32_t x, int32_t y,
                int32_t targetw, int32_t targeth);
// Without clipping: the sprite must lie wholly inside the target.
void blitspriteraw(const uint8_t* data, int32_t w, int32_t h, uint8_t* target, int32_t x, int32_t y,
                   int32_t targetw);
// The same routine, as the drawing table holds it.
void blitspritemem(const uint8_t* data, int32_t w, int32_t h, uint8_t* target, int32_t x, int32_t y,
                   int32_t targetw);
// The clipping reader: data at the first row to draw, target at the first
// visible pixel; each row passes leftskip source columns, draws at most
// visiblew pixels, and the next row starts visiblew + rowskip further on.
void blitspriteclip(const uint8_t* data, uint8_t* target, int32_t rows, int32_t visiblew,
                    int32_t rowskip, int32_t leftskip);

// Frame blitters: colour 0 transparent, clipped to the target.
void blitspritemirror(const uint8_t* data, int32_t w, int32_t h, uint8_t* target, int32_t x,
                      int32_t y, int32_t targetw, int32_t targeth);
// Invisible units: a black mesh with a sparse grid of the unit's colours.
void blitspritemesh(const uint8_t* data, int32_t w, int32_t h, uint8_t* target, int32_t x, int32_t y,
                    int32_t targetw, int32_t targeth, int32_t mirror);
// Every pixel through remaptable.
void blitspriteremap(const uint8_t* data, int32_t w, int32_t h, uint8_t* target, int32_t x,
                     int32_t y, int32_t targetw, int32_t targeth);

// Source colour to the nearest colour of another palette (ties: lowest).
extern uint8_t remaptable[256];
void buildremaptable(const uint8_t* sourcepalette, const uint8_t* targetpalette);

// The entry of the palette (0, or 17-247) nearest to a colour at a third of
// its brightness.
uint8_t darkcolour(uint8_t colour, const uint8_t* palette);
// A new table of darkcolour for every colour (the caller frees it, delete[]).
uint8_t* builddarktable(const uint8_t* palette);

// Colour to its darkened colour; built from the game palette by the first
// drawshadow and kept.
extern uint8_t* shadowtable;
void freeshadowtable();

struct lightpoint {
    int32_t x = 0, y = 0;  // in the target buffer
    int32_t height = 0;
};
// Darkens the target under the frame's shadow, cast away from the light and
// stretched up from the foot row. May raise the light (height > h).
void drawshadow(const uint8_t* data, int32_t w, int32_t h, uint8_t* target, int32_t x, int32_t y,
                int32_t targetw, int32_t targeth, lightpoint& light, int32_t mirror);

// The fog blob: a fixed 50 x 50 shape of 1,983 pixels.
constexpr int32_t darkmasksize = 50;
constexpr int32_t darkmaskpixels = 1983;
// The shape, row by row: 'X' is set to colour 0, '.' left alone.
extern const char* const darkmaskshape[darkmasksize];
bool darkmaskpixel(int32_t x, int32_t y);
// Stores colour 0 at the shape's pixels; target rows are 50 + rowskip apart.
void drawdarkmask(uint8_t* target, int32_t rowskip);

// The fog image as spr\black.blk holds it, and its encoded form.
constexpr int32_t fogblockbytes = darkmasksize * darkmasksize;
constexpr int32_t fogspritebytes = 12000;
extern uint8_t fogblock[fogblockbytes];
extern uint8_t fogsprite[fogspritebytes];
extern int32_t fogspritelength;

// Back to the state at load (shadow table freed): for tests.
void resetspritesfortest();
