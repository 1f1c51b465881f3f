// Writes compact dialog layouts (.fdg): "dialog", the head, the records of
// lines, pictures, buttons, bars, labels, text buttons and list boxes, then
// the picture set with every control's images in the order the game's
// loader numbers them. Record rectangles are relative to the origin; so are
// the images' offsets (the background's is (0,0)).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "finwriter.h"
#include "forge.h"

namespace forge {

struct fdgline {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, colour = 0;
};

struct fdgpicture {
    finpicture place;  // offset = the picture's place, size = its hit area
    std::optional<finpicture> normal, pressed;  // offsets (0,0)
};

struct fdgbutton {
    int id = 0, style = 1;
    std::string label;  // kept in the record (14 characters at most)
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    finpicture normal, pressed;
    std::optional<finpicture> off;
};

struct fdgbar {
    int maximum = 100, value = 0, colour = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::optional<finpicture> image;
};

struct fdglabel {
    int x = 0, y = 0;  // where text is written
    finpicture back;
};

struct fdgtextbutton {
    int id = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    finpicture normal, pressed;
};

struct fdglistbox {
    // Row i: rows[2i] normal, rows[2i+1] lit. The loader counts the first
    // (and with a second image the next); the rows run on past its count,
    // so list boxes come last and only the last one may have several rows.
    std::vector<finpicture> rows;
    bool second = false;
};

struct fdglayout {
    int x = 0, y = 0;
    finpicture background;
    std::optional<finpicture> background2;
    std::vector<fdgline> lines;
    std::vector<fdgpicture> pictures;
    std::vector<fdgbutton> buttons;
    std::vector<fdgbar> bars;
    std::vector<fdglabel> labels;
    std::vector<fdgtextbutton> textbuttons;
    std::vector<fdglistbox> listboxes;
    // The units panel's own reader numbers the images background, buttons,
    // pictures, labels.
    bool buttonsfirst = false;
};

// The images in the loader's order.
std::vector<finpicture> fdgimages(const fdglayout& l);
// The whole file.
bytes fdgfile(const fdglayout& l, const palette& pal = gamepalette());
// Reads a layout back with the game's own loader; empty when it loads
// without complaint, else what the game would say.
std::string fdgselfcheck(const bytes& file, const char* name);

}  // namespace forge
