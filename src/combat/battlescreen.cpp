/*
 * Draws the still parts of a shown battle: the background, a card for each row, the health numbers
 * and the fallen sign. A single dialog, b.card, serves all the slots: placeslot moves it, and the
 * drawing that follows lands wherever it then stands. initbattle comes first, since it loads the
 * card and derives the slot sizes from it. picbuf is scratch space shared by several steps, so
 * what one leaves there must be used before the next overwrites it.
 */
#include "combat/battlescreen.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/fatal.h"
#include "platform/machine/machine.h"
#include "platform/picbuf.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "platform/sprite.h"
#include "platform/unitfigure.h"
#include "toolkit/fdgload.h"

namespace {

constexpr const char* screenname = "dlgs\\combat.fin";

using fileptr = std::unique_ptr<FILE, int (*)(FILE*)>;

// The file closes itself on every way out of the caller; a failed open gives an empty pointer, for
// which fclose is not called.
fileptr openscreen() { return fileptr(machine::dosopen(screenname, "rb"), std::fclose); }

// Item 0 of the background, when it is there and fills the screen.
bool readscreenitem(FILE* f, finitem& item)
{
    std::vector<finitem> items;
    if (readfinset(f, items, nullptr, false) != finstatus::ok || items.empty())
        return false;
    item = items[0];
    // putbackground cuts the strip out of rows of 640 pixels, so a picture of another width would
    // come out skewed.
    return item.w == 640 && item.h == 480;
}

void writehealth(battle& b, int label, int32_t value)
{
    // A layout with fewer labels simply shows fewer numbers.
    if (label >= int(b.card.labels.size()))
        return;
    std::snprintf(b.textbuffer, sizeof b.textbuffer, "%d", value);
    writelabel(b.card.labels[size_t(label)], b.textbuffer);
}

// The figure in the card's well: the well's clean image, the figure drawn
// into it at (1, 1), then put at the well's place.
void drawcardfigure(battle& b, const unitrow& row, uint32_t flags)
{
    if (b.card.pictures.empty() || !b.card.layoutfile)
        return;
    const picture& p = b.card.pictures[0];
    const finitem well = setimage(p.set, p.placeimage);
    if (well.w <= 0 || well.h <= 0)
        return;
    // Unpacked afresh for each card, so that the figure of the card before is not left in the
    // well.
    unpackfinitem(b.card.layoutfile, well, b.card.setbase);
    drawunitfigure(&row.look, picbuf, well.w, well.h, 1, 1, flags);
    blitrect(picbuf, well.w, well.h, p.setx, p.sety);
}

void putbackground(battle& b)
{
    fileptr f = openscreen();
    finitem item;
    if (f && readscreenitem(f.get(), item)) {
        putfinitem(f.get(), item, 0, 0, 0);
        // Rows are 640 bytes, so the strip is one unbroken run starting showy rows down: with
        // showy at 200 it begins at byte 128000.
        std::copy_n(picbuf + size_t(b.showy) * 640, b.backdrop.size(), b.backdrop.begin());
    } else {
        // Checked at start-up; should the picture go missing since, the
        // battle is fought on a black screen.
        fillarea(0, 0, 0, 640, 480);
        std::fill(b.backdrop.begin(), b.backdrop.end(), 0);
    }
    setscenebackdrop(b.scene, b.backdrop.data());
}

}  // namespace

// 12.9 shows as 12 and 0.4 as 1. A health of exactly 0 gives 1 too, which is why showhealth writes
// the 0 of a fallen row itself.
int32_t shownhealth(float health)
{
    const int32_t h = int32_t(health);
    return h == 0 ? 1 : h;
}

void initbattle(battle& b, const char* layoutname, mousestate* mouse)
{
    // Lets the set-up run again: the card left open by an earlier call is closed first, and the
    // sign's frames are freed before loading.
    if (b.card.layoutfile)
        closedialog(b.card);
    initdialog(b.card, layoutname, mouse);
    loadfdg(b.card);
    const finitem card = b.card.items.empty() ? finitem{} : b.card.items[size_t(b.card.bgimage)];
    setcardsize(b, card.w, card.h);
    freesprites(b.combxframes);
    loadsprites("spr\\combx.spr", b.combxframes);  // missing: no sign is drawn
    b.combxcount = int32_t(b.combxframes.size());
    // The background is read at every shown battle; a game that cannot show
    // one stops here with its name rather than in the middle of a battle.
    fileptr f = openscreen();
    finitem item;
    if (!f || !readscreenitem(f.get(), item))
        fatalopen(screenname);
}

// Each block holds columns of 4, 3 and 3 cards, the right one mirrored so that both sides have
// their first four rows on the outer edge. Slot 5 is column 1, row 1 on the left; slot 10 is
// column 2, row 0 on the right, and slot 18 column 0, row 1.
void slotplace(const battle& b, int slot, int32_t& x, int32_t& y)
{
    int column = 0, row = 0;
    int32_t bx = b.leftx, by = b.lefty;
    if (slot < maxbattlerows) {
        if (slot < 4) column = 0, row = slot;
        else if (slot < 7) column = 1, row = slot - 4;
        else column = 2, row = slot - 7;
    } else {
        bx = b.rightx, by = b.righty;
        if (slot < 14) column = 2, row = slot - 10;
        else if (slot < 17) column = 1, row = slot - 14;
        else column = 0, row = slot - 17;
    }
    x = bx + column * b.slotwidth;
    y = by + row * b.slotheight;
}

void placeslot(battle& b, int slot)
{
    int32_t x = 0, y = 0;
    slotplace(b, slot, x, y);
    movedialog(b.card, x, y);
}

void drawbattlescreen(battle& b)
{
    beginhiddendraw();
    // Comes before the cards, which it would otherwise paint over, and also hands the scene its
    // clean strip.
    putbackground(b);
    for (int slot = 0; slot < battleslots; ++slot) {
        const bool attacker = slot < maxbattlerows;
        const int i = attacker ? slot : slot - maxbattlerows;
        if (i >= (attacker ? b.attackercount : b.defendercount))
            continue;
        const unitrow& row = slotrow(b, slot);
        placeslot(b, slot);
        if (b.card.layoutfile)
            drawdialog(b.card);
        drawcardfigure(b, row, uint32_t(attacker ? b.attackerflags : b.defenderflags));
        const int32_t health = shownhealth(row.health);
        writehealth(b, 0, health);
        // showhealth later rewrites label 0 alone, so label 1 keeps the health the row had when
        // the screen was drawn.
        writehealth(b, 1, health);
    }
    endhiddendraw();
}

void showhealth(battle& b, int slot)
{
    placeslot(b, slot);
    const unitrow& row = slotrow(b, slot);
    if (row.fallen == 1) {
        writehealth(b, 0, 0);
        markdead(b);
    } else {
        writehealth(b, 0, shownhealth(row.health));
    }
}

void markdead(battle& b)
{
    if (b.combxframes.empty() || b.slotwidth <= 0 || b.slotheight <= 0)
        return;
    const int32_t x = b.card.x, y = b.card.y;
    // Takes up the card as it looks now, so the sign is laid over what is already drawn;
    // showhealth therefore writes its 0 first.
    grabrect(picbuf, x, y, x + b.slotwidth, y + b.slotheight);
    const spriteframe& sign = b.combxframes[0];
    blitsprite(sign.data.data(), sign.w, sign.h, picbuf, 16, 4, b.slotwidth, b.slotheight);
    blitrect(picbuf, b.slotwidth, b.slotheight, x, y);
}
