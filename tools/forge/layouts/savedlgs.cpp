// dlgs\file.fdg and dlgs\restore.fdg: the ten slots of saved games as a
// list of light rows (the game writes their texts), with the file
// dialog's description field, its four commands and its two switches, and
// the restore dialog's two commands.
#include "shellscreen.h"

namespace forge::layouts {

namespace {

constexpr int rowheight = 26, rowwidth = 200, slotcount = 10;

// The rows of a list at (x, y): parchment, lit rows warmer and brighter.
void paintrows(screenwork& w, int x, int y) {
    for (int i = 0; i < slotcount; ++i) {
        box row{x, y + rowheight * i, rowwidth, rowheight};
        field(w.up, row);
        field(w.down, row);
        for (int yy = row.y + 2; yy < row.y + row.h - 2; ++yy)
            for (int xx = row.x + 2; xx < row.x + row.w - 2; ++xx) {
                rgbf& c = w.down.at(xx, yy);
                c = shaded(c, 1.12f);
                c.b *= 0.85f;
            }
    }
}

fdglistbox cutrows(const looks& l, int x, int y) {
    fdglistbox list;
    for (int i = 0; i < slotcount; ++i) {
        box row{x, y + rowheight * i, rowwidth, rowheight};
        list.rows.push_back(cut(l, row, false));
        list.rows.push_back(cut(l, row, true));
    }
    return list;
}

fdglayout filedialog() {
    screenwork w(1901);
    constexpr int listx = 92, listy = 106;
    // Room for 14 of the widest letters, the typing mark and a margin.
    const box name{340, 106, even(widest({"WWWWWWWWWWWWWW_"}) + 6 + 10), 26};
    for (paint* p : {&w.up, &w.down}) {
        carvedtitle(*p, "Saved games", 320, 24);
        caption(*p, "Slots", listx, listy - 18);
        caption(*p, "Description", name.x, name.y - 18);
        caption(*p, "Other players' moves", 340, 250);
        caption(*p, "Battle animation", 340, 316);
        captioncentred(*p, "S save   R restore   C cancel   Q quit", {60, 440, 520, 16});
    }
    paintrows(w, listx, listy);
    w.button(1, "Save", {340, 150, 120, 30});
    w.button(2, "Restore", {470, 150, 120, 30});
    w.button(3, "Cancel", {340, 190, 120, 30});
    w.button(4, "Quit", {470, 190, 120, 30});
    w.button(5, "On", {340, 270, 80, 28});
    w.button(6, "Off", {430, 270, 80, 28});
    w.button(7, "On", {340, 336, 80, 28});
    w.button(8, "Off", {430, 336, 80, 28});
    for (paint* p : {&w.up, &w.down}) field(*p, name);
    looks l;
    fdglayout out = w.finish(l);
    out.textbuttons.push_back(w.textfield(1, name, l));
    out.listboxes.push_back(cutrows(l, listx, listy));
    return out;
}

fdglayout restoredialog() {
    screenwork w(1902);
    constexpr int listx = 220, listy = 136;
    for (paint* p : {&w.up, &w.down}) {
        carvedtitle(*p, "Restore a game", 320, 40);
        captioncentred(*p, "Choose a slot", {listx, listy - 22, rowwidth, 16});
        captioncentred(*p, "R restore   M or Esc back to the menu", {60, 452, 520, 16});
    }
    paintrows(w, listx, listy);
    w.button(1, "Restore", {220, 410, 95, 30});
    w.button(2, "Back", {325, 410, 95, 30});
    looks l;
    fdglayout out = w.finish(l);
    out.listboxes.push_back(cutrows(l, listx, listy));
    return out;
}

}  // namespace

FORGE_STEP(layout_file) { writelayout(out, "dlgs\\file.fdg", filedialog()); }
FORGE_STEP(layout_restore) { writelayout(out, "dlgs\\restore.fdg", restoredialog()); }

}  // namespace forge::layouts
