// dlgs\sample.fdg: a layout in the text form, for the text reader's checks
// and as an example of the form. Its bitmaps are raw files beside the data
// (a text layout's words stop at a backslash, so they cannot name folders).
#include <string>

#include "style.h"

namespace forge::layouts {

namespace {

bytes raw(const paint& p) {
    bytes b;
    put32(b, uint32_t(p.w));
    put32(b, uint32_t(p.h));
    bytes px = quantize(p, gamepalette());
    b.insert(b.end(), px.begin(), px.end());
    return b;
}

// The form, one group a line: head, background, lines, pictures, buttons,
// bars, labels, text buttons, list boxes; each group begins with its count.
constexpr const char* sampletext =
    "x 100 y 60 width 300 height 200 unused 0\n"
    "background 1 sampback.raw at 0 0\n"
    "lines 1: 10 190 290 190 colour 160\n"
    "pictures room 3 count 1: id 7 at 20 30 samppic.raw\n"
    "buttons 1: id 1 style 2 Done 200 150 260 175\n"
    "bars 1: max 100 value 40 colour 200 at 20 100 120 110\n"
    "labels 2: mode 1 Sample 20 80 colour 0; mode 2 Boxed 150 95 270 120 colour 0\n"
    "textbuttons 1: id 1 140 30 270 50\n"
    "listboxes 1\n";

}  // namespace

FORGE_STEP(layout_sample) {
    paint back(300, 200);
    stonepanel(back, 504);
    paint pic(40, 30);
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) pic.at(x, y) = lerp(rgbf{40, 20, 8}, rgbf{60, 44, 20}, float(x + y) / 70.0f);
    out.write("sampback.raw", raw(back));
    out.write("samppic.raw", raw(pic));
    out.write("dlgs\\sample.fdg", std::string(sampletext));
}

}  // namespace forge::layouts
