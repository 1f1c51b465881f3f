// The two display pages, the rectangle transfers between buffers and the
// active page, the hidden redraw that swaps the pages, and the wait for the
// vertical retrace that paces animations and palette writes.
//
// The frame is 640 x 480 bytes (palette indices), rows 640 bytes apart.
// Rectangles come as corners (x0, y0 included, x1, y1 excluded: grabrect,
// fillarea, cursorgrab) or as width, height and top-left corner (blitrect,
// blitsubrect, cursorblit); buffers hold the rows one after the other. No
// transparency. A rectangle reaching outside the frame is clipped to it (an
// assert in debug builds): the buffer keeps its layout and only the part on
// the page moves.
#pragma once

#include <cstdint>

extern uint8_t drawpage;    // the active page, which drawing writes (0 or 1)
extern uint8_t shownpage;   // the page on display
extern uint32_t pageorigin;  // byte offset of the active page in video memory
extern int16_t hiddendraw;  // 1 between beginhiddendraw and endhiddendraw
extern int32_t retraceoff;  // while non-zero, syncretrace returns at once
extern uint8_t noretrace;   // 1: no retrace is seen, the pacing timer stands in
extern int32_t pacetimer;   // the timer that bounds (or replaces) the retrace wait
extern int32_t mappedbank;  // the bank last mapped; -1 after a mode set

// The active page's pixels (640 x 480, rows 640 apart).
uint8_t* activepage();

void grabrect(uint8_t* buffer, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void blitrect(const uint8_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y);
// As grabrect and blitrect for areas that may reach past the page (effects
// near an edge): the part on the page moves, the rest of the buffer is left.
void grabrectpart(uint8_t* buffer, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void blitrectpart(const uint8_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y);
// As blitrect, with source rows width + sourceskip bytes apart.
void blitsubrect(const uint8_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y,
                 int32_t sourceskip);
void fillarea(uint8_t colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// The software cursor's transfers: any width.
void cursorblit(const uint8_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y);
void cursorgrab(uint8_t* buffer, int32_t x0, int32_t y0, int32_t x1, int32_t y1);

// Points drawing at a page (drawpage is left as it is).
void selectdrawpage(int32_t page);
// drawpage becomes the other page, and drawing goes there.
void flipdrawpage();
// Shows a page by moving the display start; nothing without a second page.
void showpage(int32_t page);
void flipshownpage();
// The start-up clearing: both pages black, page 0 drawn and shown.
void clearpages();

// Redraws out of sight: begin darkens the screen (pixel mask 0), lifts the
// cursor and makes the hidden page active; end shows that page, restores the
// mask and puts the cursor back. A begin is matched by one end.
void beginhiddendraw();
void endhiddendraw();

// Waits for the end of the next vertical retrace, at most the pacing timer.
void syncretrace();
// Finds out whether a retrace can be seen (noretrace) and sets the pacing
// timer: 2 ticks with a retrace, 1 tick without. Run once after the mode set.
void calibrateretrace();
// After a retrace, writes count (1-256) palette entries of 6-bit components
// from first on.
void writedac(int32_t first, int32_t count, const uint8_t* triples);

// Records the bank; a linear frame needs no window switching.
void mapbank(int32_t bank);

// Back to the state at load: for tests.
void resetscreenfortest();
