// Text labels: where dialogs show text. A compact layout's label is a point
// with a background image; writing redraws the image (erasing the old text)
// and then the text. A text layout's label carries its text: plain (mode 1)
// or centred in a sunken box (mode 2).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/setlink.h"

constexpr int labelmaxlines = 10;
constexpr int labellinemax = 99;  // characters a line keeps

struct textlabel {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int16_t backimage = -1;  // -1: no background image
    setlink set;
    std::string text;
    int32_t linecount = 0;
    std::vector<std::string> linetable;  // empty string: an empty slot
    std::vector<uint8_t> savedback;
    int32_t savedw = 0, savedh = 0;
    int32_t mode = 1;
    uint8_t textcolour = 0, light = 255, dark = 0;
};

void maketextlabel(textlabel& l);
void writelabel(textlabel& l, const char* text);
void writelabelraw(textlabel& l, const char* text);
void writelabellines(textlabel& l, const char* text, int32_t step);
// The lines writelabellines writes: split at '\n', at most 10 of 99 characters.
std::vector<std::string> splitlabellines(const char* text);
void allotlabellines(textlabel& l, int32_t n);
void setlabelline(textlabel& l, const char* text, int32_t i);
void drawlabellines(textlabel& l);
void drawlabelback(textlabel& l);
void settextlabel(textlabel& l, int32_t unused, int32_t mode, const char* text, int32_t x1, int32_t y1,
                  int32_t x2, int32_t y2);
void drawtextlabel(textlabel& l);
