// What a control of a compact layout needs to draw its images: the
// dialog's open layout file, the picture set's headers and base, and the
// dialog's origin. The dialog hands a copy to every control when it is
// shown, drawn or moved.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/picture.h"

struct setlink {
    FILE* file = nullptr;
    long base = 0;
    const std::vector<finitem>* items = nullptr;
    uint8_t fromset = 0;
    int16_t originx = 0, originy = 0;
};

// True when the set holds image index.
bool hassetimage(const setlink& s, int index);
// The header of an image (a zero header for a missing one).
finitem setimage(const setlink& s, int index);
// Puts image index at (x, y) + its own offsets; nothing for a missing one.
void putsetimage(const setlink& s, int index, int x, int y);
// As putsetimage, at the link's origin, with the cursor lifted around it.
void putsetimagelifted(const setlink& s, int index);
