#include "combat/battle.h"

void makebattle(battle& b)
{
    b = battle{};
    b.showx = 0;
    b.showy = 230;
    b.showwidth = 640;
    b.showheight = 240;
    b.fieldx = 20;
    b.fieldy = 230;
    b.fieldwidth = 500;
    b.fieldheight = 240;
    // The backdrop is the picture buffer from row 230 on; that buffer can be
    // freed and reallocated, so a shown battle takes its address afresh.
    b.showbackdrop = nullptr;
}

void setcardsize(battle& b, int32_t cardwidth, int32_t cardheight)
{
    b.slotwidth = cardwidth + 2;
    b.slotheight = cardheight + 2;
    b.leftx = 2;
    b.lefty = 2;
    b.rightx = 640 - 3 * cardwidth - 6;
    b.righty = 2;
}

void freebattle(battle& b)
{
    b.combxcount = 0;
    b.showbackdrop = nullptr;
}
