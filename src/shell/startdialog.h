// The start menu's dialog (dlgs\start.fdg) with its three small animations
// from anim\mainanim.fin: 1 new game, 2 continue, 3 restore, 4 options,
// 5 quit.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/picture.h"
#include "toolkit/dialog.h"

constexpr int mainanimcount = 3, mainanimframes = 30, mainanimrun = 31;
constexpr int mainanimx[mainanimcount] = {32, 475, 272};
constexpr int mainanimy[mainanimcount] = {210, 215, 369};

struct startdlg {
    dialog base;
    int32_t animtimer = -1;
};

void makestartdlg(startdlg& s);
void initstartdlg(startdlg& s, const char* layout, mousestate* mouse);
void resetstartdlg(startdlg& s);
// The choice for a key (0: the event a control raised); 0 for none.
int32_t handlestartdlg(startdlg& s, uint8_t key);
int32_t runstartdlg(startdlg& s);

// anim\mainanim.fin read whole: false with the reason when it is missing,
// holds fewer than 92 pictures or a picture outside the file.
struct mainanimset {
    std::vector<finitem> items;
    std::vector<uint8_t> image;
};
bool readmainanim(const char* name, mainanimset& out, const char*& why);

// The animation counters: one animation drawn per timer expiry; each moves
// on a frame every third.
struct animcounter {
    int a = 0, f = 0;
    // The picture to draw now, then the counters move on.
    int next();
};
