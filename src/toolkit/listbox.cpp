/*
 * Keeps a list of rows, draws it and follows a held mouse button through it. A row is drawn from
 * two set images when the list is linked to a set, otherwise from boxes and lines, and the texts
 * go on top. currentrow is the row last lit and tells selectlistrow which one to put back, while
 * selection is the value a drag leaves behind. setlistbox must come before the items, and the set
 * must be linked before setlistbox, which checks the image count.
 */
#include "toolkit/listbox.h"

#include "platform/drawing.h"
#include "platform/fatal.h"
#include "platform/font.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "toolkit/loopmouse.h"

void makelistbox(listbox& l) { l = listbox{}; }

void setlistbox(listbox& l, mousestate* m, int16_t rows, int16_t left, int16_t top, int16_t rowheight,
                int16_t width) {
    if (!l.itemtable.empty()) clearlistbox(l);
    if (rows < 0) rows = 0;
    l.mouse = m;
    l.active = 1;
    l.itemtable.assign(size_t(rows), listitem{});
    l.rows = rows, l.left = left, l.top = top, l.rowheight = rowheight, l.width = width;
    l.fillcolour = 255;
    l.selection = 0;
    l.currentrow = 0;
    l.right = int16_t(left + width);
    l.bottom = int16_t(top + rows * rowheight);
    // Each row takes two images of the set from the first on.
    if (l.set.fromset && l.set.items && size_t(l.firstimage) + 2 * size_t(rows) > l.set.items->size())
        fatalexit("\nerror...not enough control images", 0);
}

// Gives the first row that is empty or holds the value, so a known value is replaced and a new one
// appended: with values 3 and 7 in rows 0 and 1, 7 gives 1 and 9 gives 2. This relies on the
// filled rows having no gaps before them.
int findlistitem(const listbox& l, int16_t value) {
    for (size_t i = 0; i < l.itemtable.size(); ++i)
        if (!l.itemtable[i].hastext || l.itemtable[i].value == value) return int(i);
    return -1;
}

void setlistitem(listbox& l, int16_t value, const char* text) {
    int slot = findlistitem(l, value);
    if (slot < 0) fatalalloc("listbox is full");
    listitem& it = l.itemtable[size_t(slot)];
    // A null text still takes the row, as an empty string with hastext set.
    it.text = text ? text : "";
    it.hastext = 1;
    it.value = value;
}

void clearlisttexts(listbox& l) {
    for (listitem& it : l.itemtable) it = listitem{};
}

void clearlistbox(listbox& l) {
    l.itemtable.clear();
    l.active = 0;
}

int32_t hitlistbox(const listbox& l, int32_t x, int32_t y) {
    return (l.active && l.left < x && x < l.right && l.top < y && y < l.bottom) ? 1 : 0;
}

// Division rounds toward 0, so a point just above the list also gives row 0: top 100, height 16
// and y 90 give -10 / 16 = 0.
int listrowat(const listbox& l, int32_t y) { return l.rowheight > 0 ? (y - l.top) / l.rowheight : 0; }

namespace {

int32_t rowtexty(const listbox& l, int row) { return l.top + row * l.rowheight + (l.rowheight - fontrows) / 2; }

// dx moves the text both right and down; selectlistrow passes 1 so that the lit row's text looks
// pressed in.
void rowtext(const listbox& l, int row, int32_t dx) {
    const listitem& it = l.itemtable[size_t(row)];
    if (!it.hastext) return;
    int32_t x = l.left + 4 + dx, y = rowtexty(l, row) + dx;
    switch (l.textstyle) {
        case 0: showtext0(it.text.c_str(), x, y, l.textcolour); break;
        case 1: showtext1(it.text.c_str(), x, y, l.textcolour); break;
        default: showtext2(it.text.c_str(), x, y, l.textcolour); break;
    }
}

// Both bounds are needed: clearlistbox empties the table but leaves rows unchanged.
bool validrow(const listbox& l, int row) { return row >= 0 && row < l.rows && size_t(row) < l.itemtable.size(); }

void plainrow(const listbox& l, int row) {
    int32_t top = l.top + row * l.rowheight;
    fillbox(l.fillcolour, l.left + 2, top + 2, l.left + l.width - 2, top + l.rowheight - 2);
}

}  // namespace

void selectlistrow(listbox& l, int row) {
    if (!validrow(l, row)) return;
    liftcursor();
    l.selection = int16_t(row);
    // The old row goes back to normal before the new one is lit, so picking the current row again
    // still ends with it lit.
    if (validrow(l, l.currentrow)) {
        if (l.set.fromset)
            putsetimage(l.set, l.firstimage + 2 * l.currentrow, l.set.originx, l.set.originy);
        else
            plainrow(l, l.currentrow);
        rowtext(l, l.currentrow, 0);
    }
    if (l.set.fromset) {
        putsetimage(l.set, l.firstimage + 2 * row + 1, l.set.originx, l.set.originy);
    } else {
        plainrow(l, row);
        int32_t top = l.top + row * l.rowheight;
        int32_t x0 = l.left + 2, y0 = top + 2, x1 = l.left + l.width - 2, y1 = top + l.rowheight - 2;
        strokeproc(x0, y0, x1, y0, l.dark);
        strokeproc(x0, y0, x0, y1, l.dark);
        strokeproc(x0, y1, x1, y1, l.light);
        strokeproc(x1, y0, x1, y1, l.light);
    }
    rowtext(l, row, 1);
    l.currentrow = int16_t(row);
    dropcursor();
}

void draglistrow(listbox& l, int32_t y) {
    int row = listrowat(l, y);
    if (!validrow(l, row)) return;
    int16_t v = l.itemtable[size_t(row)].value;
    // The highlight moves in the same pass as the pointer.
    if (row != l.currentrow || !validrow(l, l.currentrow) ||
        l.itemtable[size_t(l.currentrow)].value != l.selection)
        selectlistrow(l, row);
    l.currentrow = int16_t(row);
    // Replaces the row number selectlistrow stored: for row 2 of value 7, selection goes from 2 to
    // 7. On the next pass over that row the value matches and nothing is drawn again.
    l.selection = v;
}

void draglistbox(listbox& l) {
    if (!l.mouse) return;
    mousestate& m = *l.mouse;
    while (m.left && l.left < m.x && m.x < l.left + l.width && l.top < m.y && m.y < l.top + l.rows * l.rowheight) {
        draglistrow(l, m.y);
        // The state must be read afresh on each pass, or the loop would not see the button's
        // release.
        trackmouse();
        snapmouse(m);
        machine::idle();
    }
}

void drawlistrows(listbox& l, int n) {
    liftcursor();
    for (int i = 0; i < n && i < l.rows; ++i) putsetimage(l.set, l.firstimage + 2 * i, l.set.originx, l.set.originy);
    dropcursor();
}

// selection becomes the row number here, not the item's value.
void drawlistrowlit(listbox& l, int row) {
    if (!validrow(l, row)) return;
    liftcursor();
    putsetimage(l.set, l.firstimage + 2 * row + 1, l.set.originx, l.set.originy);
    rowtext(l, row, 0);
    dropcursor();
    l.selection = int16_t(row);
    l.currentrow = int16_t(row);
}

void drawlisttexts(listbox& l) {
    liftcursor();
    if (!l.set.fromset) {
        int32_t x0 = l.left, y0 = l.top, x1 = l.right, y1 = l.bottom;
        // Two rings, one on the bounds and one a pixel outside, dark above and left, light below
        // and right, so the list looks sunk.
        for (int k = 0; k < 2; ++k) {
            strokeproc(x1 + k, y0 - k, x1 + k, y1 + k, l.light);
            strokeproc(x0 - k, y1 + k, x1 + k, y1 + k, l.light);
            strokeproc(x0 - k, y0 - k, x0 - k, y1 + k, l.dark);
            strokeproc(x0 - k, y0 - k, x1 + k, y0 - k, l.dark);
        }
    }
    for (int i = 0; i < l.rows && size_t(i) < l.itemtable.size(); ++i) rowtext(l, i, 0);
    dropcursor();
}

void filllistbox(listbox& l) {
    liftcursor();
    fillbox(l.fillcolour, l.left, l.top, l.right, l.bottom);
    dropcursor();
    drawlisttexts(l);
}

void drawlistbox(listbox& l) {
    if (!l.active) return;
    if (!l.set.fromset) {
        filllistbox(l);
        return;
    }
    liftcursor();
    for (int i = 0; i < l.rows; ++i) {
        bool lit = i + 1 == l.selection;
        putsetimage(l.set, l.firstimage + 2 * i + (lit ? 1 : 0), l.set.originx, l.set.originy);
    }
    dropcursor();
    drawlisttexts(l);
}
