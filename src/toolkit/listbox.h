// List boxes: a fixed number of rows, one item (a text and a value) a row.
// Pressing the left button over the list and moving lights the row under
// the pointer and makes its item's value the selection. Rows of a compact
// layout are images of the set: row i normal at first + 2i, lit at
// first + 2i + 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/mousestate.h"
#include "toolkit/setlink.h"

struct listitem {
    std::string text;
    uint8_t hastext = 0;
    int16_t value = 0;
};

struct listbox {
    mousestate* mouse = nullptr;
    int16_t width = 0, rowheight = 0, rows = 0, currentrow = 0;
    uint8_t imagecount = 0;
    int16_t firstimage = 0, secondimage = 0;
    setlink set;
    std::vector<listitem> itemtable;
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    uint8_t active = 0;
    uint8_t light = 255, dark = 0;
    uint8_t textstyle = 2, textcolour = 20, fillcolour = 50;
    int16_t selection = 0;
};

void makelistbox(listbox& l);
void setlistbox(listbox& l, mousestate* m, int16_t rows, int16_t left, int16_t top, int16_t rowheight,
                int16_t width);
void setlistitem(listbox& l, int16_t value, const char* text);
// The slot setlistitem would take, -1 when the list is full.
int findlistitem(const listbox& l, int16_t value);
void clearlisttexts(listbox& l);
void clearlistbox(listbox& l);
int32_t hitlistbox(const listbox& l, int32_t x, int32_t y);
// The row under a point of the list (no test that it is inside).
int listrowat(const listbox& l, int32_t y);
// One pass of a drag with the pointer at y: the highlight and selection.
void draglistrow(listbox& l, int32_t y);
void draglistbox(listbox& l);
void drawlistbox(listbox& l);
void filllistbox(listbox& l);
void drawlisttexts(listbox& l);
void drawlistrows(listbox& l, int n);
void drawlistrowlit(listbox& l, int row);
void selectlistrow(listbox& l, int row);
