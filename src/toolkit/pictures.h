// Pictures: clickable images of a dialog. In a compact layout their looks
// (place, up, pressed) are images of the layout's set; in a text layout a
// picture is an own bitmap with a bevelled frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/setlink.h"

struct picture {
    uint8_t imagekind = 0;  // 0 place only, 1 + normal, 2 + pressed
    int16_t normalimage = 0, placeimage = 0, pressedimage = 0;
    setlink set;
    int16_t setx = 0, sety = 0;  // screen place of a set picture
    int16_t ownx = 0, owny = 0;  // screen place of an own bitmap
    int32_t width = 0, height = 0;
    std::string bitmapname;
    uint8_t ownspixels = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> savedback;  // (width + 2) x (height + 2), own bitmaps
    uint8_t pressed = 0;
    int32_t id = 0;
    uint8_t shown = 0, enabled = 0;
    uint8_t dark = 0, light = 255;
};

void makepicture(picture& p);
// Links a set picture to its dialog: screen place and size from its place image.
void placesetpicture(picture& p, const setlink& s);

int32_t hitpicture(const picture& p, int32_t x, int32_t y);
void presspicture(picture& p);
void releasepicture(picture& p);
void drawpicture(picture& p);
void erasepicture(picture& p);
void sinkpicture(picture& p);
void drawbitmappicture(picture& p);
void restorepictureback(picture& p);
