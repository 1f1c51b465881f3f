// The drawing-routine table: pixels, lines and the page clear, called
// through slots that the mode set fills for the mode's pixel depth. Only the
// 8-bit set is built; the other depths' slots stay empty.
//
// Every routine draws on the active page (screen.h). Calls outside the
// 640 x 480 frame are clipped (and caught by an assert in debug builds), so a
// bad coordinate can never write outside the page.
#pragma once

#include <cstdint>

using wipefn = void (*)(uint32_t colour);
using plotfn = void (*)(int32_t x, int32_t y, uint32_t colour);
using strokefn = void (*)(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour);
using peekfn = uint32_t (*)(int32_t x, int32_t y);
// Rectangle rows between a buffer and the active page (no bank cutting on a
// linear frame): buffer, x, y, width, height, source skip after each row.
using spanfn = void (*)(uint8_t* buffer, int32_t x, int32_t y, int32_t w, int32_t h, int32_t skip);
using fillspanfn = void (*)(uint8_t colour, int32_t x, int32_t y, int32_t w, int32_t h);
using pagefn = void (*)(const uint8_t* buffer);
using spritememfn = void (*)(const uint8_t* data, int32_t w, int32_t h, uint8_t* target, int32_t x,
                             int32_t y, int32_t targetw);

// The slots; null until the first mode set.
extern wipefn wipeproc;
extern plotfn plotproc;
extern strokefn strokeproc;
extern peekfn peekproc;
extern spanfn putspanproc, getspanproc, pitchspanproc;
extern fillspanfn fillspanproc;
extern plotfn xorplotproc;
extern pagefn putpageproc;
extern spritememfn spritememproc;
// Kept for the tile, view and band copies of other display systems; empty.
extern void* puttileproc;
extern void* copytileproc;
extern void* copytile36proc;
extern void* putviewproc;
extern void* putbandproc;
extern void* putrowsproc;

// Through plotproc and peekproc, for points that may lie off the page (the
// effects near an edge): nothing is drawn there, and 0 is read.
void plotpart(int32_t x, int32_t y, uint32_t colour);
uint32_t peekpart(int32_t x, int32_t y);

// Fills the slots for a pixel depth (8 is the only one built); other depths
// leave the table as it was. Called by setvbemode.
void filldrawroutines(int32_t bitsperpixel);

// The 8-bit routines.
void wipe8(uint32_t colour);
void plot8(int32_t x, int32_t y, uint32_t colour);
// Both endpoints included, walked with x increasing (Bresenham).
void stroke8(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour);
uint32_t peekpixel8(int32_t x, int32_t y);
void xorplot8(int32_t x, int32_t y, uint32_t colour);
void putpage8(const uint8_t* buffer);  // a whole 640 x 480 page

// Drawing into a memory buffer with the same calls (the minimaps).
struct bufferdraw {
    int32_t originy = 0, originx = 0;
    int32_t height = 0;  // rows of the buffer; 0: not known, rows are not clipped
    uint8_t* buffer = nullptr;
    int32_t rowlength = 0;
};
extern bufferdraw buftarget;
extern plotfn bufplotproc;
extern strokefn bufstrokeproc;
void setbufferdraw();
// A screen point (x, y) lands at buffer[(y - origin y) * row length + (x - origin x)];
// points outside the row (or outside the rows, when height is known) are dropped.
void bufplot(int32_t x, int32_t y, uint32_t colour);
// Horizontal when y0 = y1, else vertical in column x0; both ends included.
void bufstroke(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour);

// Back to the state at load (slots empty): for tests.
void resetdrawingfortest();
