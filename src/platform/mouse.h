// The mouse and the game's own software cursor.
//
// The driver only reports position and buttons through an event handler
// (mouseisr) that stores them; every waiting loop reads them once a pass
// (trackmouse), which also moves the cursor: a run-length sprite composed
// over a saved copy of the screen beneath it. Code that draws on the screen
// hides the cursor (cursoroff/cursoron, nested) or lifts it around one
// transfer (liftcursor/dropcursor), so that the saved copy stays true.
#pragma once

#include <cstdint>
#include <vector>

// ------------------------------------------------------------ the driver side

// Stored by mouseisr only: driver units, 8 a pixel; buttons bit 0 left, bit 1 right.
extern uint16_t rawmousex, rawmousey, rawbuttons, rawbuttons2;
// Also stored by mouseisr: the buttons pressed since trackmouse (and since
// readclick) last read them, so that a press let go before the reading is
// still seen once.
extern uint16_t rawpressed, rawclickpressed;

// Read by trackmouse: the pointer in pixels (0-636, 0-476), buttons 0 or 1.
extern int16_t mousex, mousey, mouseleft, mouseright;
// Read by readclick; clicklatch stays 1 from a reading with the left button
// down until the caller clears it.
extern int16_t clickx, clicky, clicklatch, clickright;

// Sets the mouse up: loads the cursor (a missing or bad spr\m2.spr ends the
// program), writes its palette, starts the driver and shows the cursor at the
// centre. 1 on success, 0 when no driver answers.
int32_t startmouse();
void stopmouse();
// The driver's event handler.
void mouseisr(uint16_t events, uint16_t buttons, uint16_t x, uint16_t y);
// Reads the pointer and buttons and keeps the cursor up to date.
void trackmouse();
// Reads the pointer into the click record, so that a click between two
// passes is not missed.
void readclick();
// Puts the pointer at (x, y) pixels.
void placepointer(int32_t x, int32_t y);
// Fills the box with both corners included, pixel by pixel.
void fillbox(uint8_t colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1);

// Not used by the game.
void resetmousedriver();
void setmouserange(int32_t maxx, int32_t maxy);
void mousestub();

// ------------------------------------------------------------ the cursor

struct cursorframe {
    int32_t xoff = 0, yoff = 0;
    int32_t w = 0, h = 0;
    int32_t size = 0;           // bytes of run-length rows
    std::vector<uint8_t> data;  // the rows (skip 0x17 n, copy 0x0B n ..., end 0x00)
};

constexpr int cursormax = 80;           // frames are at most 80 x 80
constexpr int pointerframe = 5;         // the standard shape; its offsets place every frame
constexpr int waitframe = 21;           // the wait symbol
constexpr int cursorframesneeded = 22;  // 0-4 and 6-19 busy, 20 unused

extern std::vector<cursorframe> cursorframes;
extern int32_t curcursor;  // index of the frame shown now
extern int32_t cursorhotx, cursorhoty;
extern uint8_t cursorsave[cursormax * cursormax];
extern uint8_t cursorwork[cursormax * cursormax];
extern int32_t cursorsavew, cursorsaveh;
extern int32_t cursorsavex, cursorsavey;  // the screen corner the saved area came from
extern int32_t cursorclipx, cursorclipy;
extern int32_t cursorlastx, cursorlasty;
extern int32_t cursorlevel;  // the cursor is on the screen exactly while this is 1
extern int32_t busyframe;
extern uint8_t cursorpalette[24];  // entries 248-255, 6-bit

// Reads a cursor set; false (frames empty) when the file cannot be opened or
// holds fewer than 22 sound frames of at most 80 x 80.
bool loadcursors(const char* name, uint8_t paletteout[24], std::vector<cursorframe>& frames);
void freecursors(std::vector<cursorframe>& frames);

void cursoroff();
void cursoron();
void liftcursor();
void dropcursor();
void saveunderlast();
// The three steps of every redraw: save the area at the pointer, put the
// saved area back where it came from, compose and draw the cursor.
void saveunder();
void restoreunder();
void drawcursor();

// The next frame of the busy animation (0-19 without 5), when shown.
void animatebusy();
void showwaitcursor(uint8_t redraw);
void showpointer();

// Shared by the mouse's own files: trackmouse's reading of the stored values,
// and the redraw (put back, save, draw) after a change of place or frame,
// done only while the cursor is shown and no hidden redraw is open.
void readmouse();
void redrawcursor();

// Back to the state at load, buffers and frames freed: for tests.
void resetmousefortest();
