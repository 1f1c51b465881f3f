// Text buttons: one-line text fields that are also buttons. A click raises
// an event; the dialog's handler then lets the player type a new label.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/setlink.h"

constexpr int textbuttonsize = 100;  // the label buffer
constexpr int textbuttonmax = 14;    // characters a label keeps

struct textbutton {
    uint8_t unused = 0;
    int16_t normalimage = 0, pressedimage = 0;
    setlink set;
    char label[textbuttonsize] = {};
    std::vector<uint8_t> savedback;
    int32_t id = 0;
    int32_t light = 255, dark = 0, textcolour = 0;
    int32_t pressed = 0;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

void maketextbutton(textbutton& t);
int32_t hittextbutton(const textbutton& t, int32_t x, int32_t y);
void drawtextbutton(textbutton& t);
void presstextbutton(textbutton& t);
void releasetextbutton(textbutton& t);
void drawtextbuttonlabel(textbutton& t);
void drawpressedlabel(textbutton& t);
void redrawtextbutton(textbutton& t);
// Waits for keys (getkey) until Enter or Esc.
void edittextbutton(textbutton& t);

// One key of the editing, without drawing: the label and position p change;
// returns false when the editing ends (Enter, keypad Enter or Esc). kept is
// the label before editing; fits says whether the label with its underscore
// leaves room for another character.
enum class editstep { go, redraw, typed, done };
editstep edittextkey(char* label, int& p, const char* kept, uint8_t key, bool fits);
