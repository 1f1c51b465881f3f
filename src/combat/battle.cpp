#include "combat/battle.h"

#include "platform/unitfigure.h"

battle::~battle() { freebattle(*this); }

void makebattle(battle& b)
{
    static_cast<battlerecord&>(b) = battlerecord{};
    b.showx = 0;
    b.showy = 230;
    b.showwidth = 640;
    b.showheight = 240;
    b.fieldx = 20;
    b.fieldy = 230;
    b.fieldwidth = 500;
    b.fieldheight = 240;
    // The strip's backdrop is the battle's own copy of the background's rows
    // 230-469, taken when the screen is drawn: the picture buffer it comes
    // from is scratch for every picture unpacked after it.
    b.backdrop.assign(size_t(b.showwidth) * size_t(b.showheight), 0);
    b.showbackdrop = b.backdrop.data();
    makescene(b.scene);
    batshow(b.scene, sceneactors, b.showbackdrop, b.showx, b.showy, b.showwidth, b.showheight);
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
    if (b.card.layoutfile)
        closedialog(b.card);
    freesprites(b.combxframes);
    b.combxcount = 0;
    freescene(b.scene);
    b.showbackdrop = nullptr;
}

unitrow& slotrow(battle& b, int slot)
{
    return slot < maxbattlerows ? b.attackers[slot] : b.defenders[slot - maxbattlerows];
}
