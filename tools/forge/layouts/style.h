// The look of the toolkit's dialogs: a riveted stone frame round a light
// parchment panel (the game writes its texts in black), recessed parchment
// fields for labels, and bronze plates for buttons. Every layout paints its
// dialog twice, once with the buttons up and once pressed, and cuts each
// control's images out of the two.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>

#include "../fdgwriter.h"
#include "../fonts.h"
#include "../paint.h"

namespace forge::layouts {

struct box {
    int x = 0, y = 0, w = 0, h = 0;
};

constexpr int framewidth = 7;

// The whole frame and panel over a w x h painting.
void stonepanel(paint& p, uint32_t seed);
// A recessed parchment field (a label's place), lighter than the panel.
void field(paint& p, box b);
// A dark field with a thin rim (the game writes light text on it).
void darkfield(paint& p, box b, rgbf fill);
// A bronze button plate with its text centred, up or pressed.
void plate(paint& p, box b, const char* text, bool pressed);
// Text in a font at (x, y), ink blended in the given colour.
void inktext(paint& p, const fntfont& font, const char* text, int x, int y, rgbf colour);

// The two paintings of a dialog, indexed.
struct looks {
    int w = 0, h = 0;
    bytes up, down;
};
looks quantized(const paint& up, const paint& down);
// The pixels of a rectangle of one look, placed at its offset.
finpicture cut(const looks& l, box b, bool pressed);

// The widest of some texts in font 1.
int widest(std::initializer_list<const char*> texts);
// Rounds up to an even number: every image width is even.
inline int even(int v) { return v + (v & 1); }

// Writes a layout and reads it back with the game's loader, telling on
// standard error when the game would refuse it.
void writelayout(const output& out, const char* dospath, const fdglayout& l);

}  // namespace forge::layouts
