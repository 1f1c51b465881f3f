// The dialog: one layout (read from a dlgs\*.fdg file) with its lines and
// its six kinds of control. Every screen that takes mouse input is a dialog
// class: a record that begins with a dialog, with its own handler and run
// loop. Layouts are read each time a dialog opens and freed when it closes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/mousestate.h"
#include "toolkit/bars.h"
#include "toolkit/buttons.h"
#include "toolkit/listbox.h"
#include "toolkit/pictures.h"
#include "toolkit/textbutton.h"
#include "toolkit/textlabel.h"

struct dialogline {
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // relative to the origin
    uint8_t colour = 0;
};

// Event kinds of the run loops.
enum : int32_t { eventnone = 0, eventbutton = 1, eventpicture = 2, eventtextbutton = 3, eventlistbox = 4 };

struct dialog {
    uint8_t kind = 0;  // 0 text form, 1 compact form
    uint8_t bgimagecount = 0;
    int16_t bgimage = 0, bgimage2 = 0;
    FILE* layoutfile = nullptr;
    std::vector<finitem> items;
    uint8_t wantpalette = 0;
    int32_t setbase = 0;
    std::vector<uint8_t> palette;  // 768 bytes when kept, else empty
    std::string layoutname;
    std::vector<dialogline> lines;
    int16_t picturecap = 0, picturecount = 0;
    std::vector<picture> pictures;  // picturecap of them
    std::vector<button> buttons;
    std::vector<bar> bars;
    std::vector<textlabel> labels;
    std::vector<textbutton> textbuttons;
    std::vector<listbox> listboxes;
    int16_t width = 0, height = 0;
    int16_t x = 0, y = 0;
    uint8_t plainback = 0;
    picture backpicture;
    std::vector<uint8_t> savedscreen;
    int32_t savedx = 0, savedy = 0, savedw = 0, savedh = 0;  // where the save came from
    uint8_t saved = 0;
    mousestate* mouse = nullptr;
    int32_t command = 0;
    int32_t eventkind = 0;

    dialog() = default;
    dialog(const dialog&) = delete;  // controls point into it
    dialog& operator=(const dialog&) = delete;
    ~dialog();
};

void makedialog(dialog& d);
void initdialog(dialog& d, const char* layoutname, mousestate* mouse);
void makedialognamed(dialog& d, const char* layoutname, mousestate* mouse);
void showdialog(dialog& d);
void showdialogsync(dialog& d);
void drawdialog(dialog& d);
void hidedialog(dialog& d);
void movedialog(dialog& d, int32_t nx, int32_t ny);
void closedialog(dialog& d);
void freecontrols(dialog& d);
void freedialog(dialog& d);
int32_t handledialog(dialog& d);
// Appends an own-bitmap picture (place relative to the origin), shown and enabled.
void addpicture(dialog& d, const uint8_t* pixels, int32_t w, int32_t h, int32_t x, int32_t y, int32_t id);
void drawbars(dialog& d);
// Saves the w x h screen under the dialog for hidedialog.
void savedialogscreen(dialog& d, int32_t w, int32_t h);
void drawpictures(dialog& d);
// Drags bar n to the pointer of the dialog's mouse record and redraws the group.
int32_t rebalancebars(dialog& d, int n);
// Hands the set and the origin to every control.
void linkcontrols(dialog& d);
