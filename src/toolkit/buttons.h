// Buttons: in a compact layout their looks (up, pressed, off) are images of
// the layout's set; otherwise a bevelled frame with a centred label drawn
// over the screen saved beneath it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/setlink.h"

struct button {
    std::vector<uint8_t> savedback;  // framed: the screen under its rectangle
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint8_t imagecount = 0;  // above 1: it has an off image
    int16_t normalimage = 0, pressedimage = 0, offimage = 0;
    setlink set;
    std::string label;
    uint8_t haslabel = 0;
    int32_t id = 0;
    int32_t style = 1;  // 1 single frame, 2 double frame
    int32_t textcolour = 0, light = 255, dark = 0;
    int32_t pressed = 0;
    uint8_t labelover = 0;  // a set button writes its label over its images
};

void makebutton(button& b);
int32_t hitbutton(const button& b, int32_t x, int32_t y);
void pressbutton(button& b);
void releasebutton(button& b);
void drawbutton(button& b);
void drawbuttonoff(button& b);
void setbutton(button& b, int32_t id, int32_t style, const char* label, int32_t x1, int32_t y1,
               int32_t x2, int32_t y2);
void setbuttonlabel(button& b, const char* label);
// Where a framed button's label starts (up or pressed).
int32_t framedlabelx(const button& b, bool pressed);
