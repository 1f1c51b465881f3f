/*
 * Shows, moves, hides and closes a dialog in either of its two forms. The text form draws from
 * pixels and controls held in the record, while the compact form draws from the image set in its
 * open layout file, through a link that linkcontrols hands out. Showing can save the screen
 * beneath together with its place, and hidedialog puts it back there. The layout has to be loaded
 * between initdialog and showdialog, and hidedialog has to come before closedialog, which drops
 * the save.
 */
#include "toolkit/dialog.h"

#include "platform/drawing.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"

// closedialog nulls the handle after closing it, so only a layout that is still open gets closed
// here.
dialog::~dialog() {
    if (layoutfile) std::fclose(layoutfile);
}

void makedialog(dialog& d) {
    makepicture(d.backpicture);
    d.savedscreen.clear();
    d.saved = 0;
    d.command = 0;
    d.eventkind = 0;
    d.wantpalette = 0;
    d.palette.clear();
    d.kind = 0;
    d.layoutname.clear();
}

// A null layoutname becomes an empty string, because building a std::string from null is
// undefined. Controls, backpicture and layoutfile are left as they were.
void initdialog(dialog& d, const char* layoutname, mousestate* mouse) {
    d.layoutname = layoutname ? layoutname : "";
    d.mouse = mouse;
    d.savedscreen.clear();
    d.saved = 0;
    d.command = 0;
    d.eventkind = 0;
    d.kind = 0;
    d.wantpalette = 0;
    d.palette.clear();
}

void makedialognamed(dialog& d, const char* layoutname, mousestate* mouse) {
    makedialog(d);
    initdialog(d, layoutname, mouse);
}

// The link holds the origin by value and the items by address, so it must be handed out again
// whenever x, y or setbase changes. Pictures with pixels of their own are passed over, since they
// need nothing from the set.
void linkcontrols(dialog& d) {
    if (d.kind != 1) return;
    setlink s;
    s.file = d.layoutfile;
    s.base = d.setbase;
    s.items = &d.items;
    s.fromset = 1;
    s.originx = d.x;
    s.originy = d.y;
    for (picture& p : d.pictures)
        if (p.ownspixels == 0) placesetpicture(p, s);
    for (button& b : d.buttons) b.set = s;
    for (bar& b : d.bars) b.set = s;
    for (textlabel& l : d.labels) l.set = s;
    for (textbutton& t : d.textbuttons) t.set = s;
    for (listbox& l : d.listboxes) l.set = s;
}

void savedialogscreen(dialog& d, int32_t w, int32_t h) {
    d.savedscreen.assign(size_t(w + 2) * size_t(h + 2), 0);
    grabrect(d.savedscreen.data(), d.x, d.y, d.x + w, d.y + h);
    // The grab rectangle goes with the save, so that a move in between
    // still restores what was saved where it was saved.
    d.savedx = d.x, d.savedy = d.y, d.savedw = w, d.savedh = h;
    d.saved = 1;
}

namespace {

void drawlines(const dialog& d) {
    for (const dialogline& l : d.lines) strokeproc(d.x + l.x1, d.y + l.y1, d.x + l.x2, d.y + l.y2, l.colour);
}

// Linking comes before the bars and labels so that they draw with the current origin and set. A
// plain redraw passes labeltables as false and leaves the label lines out.
void drawcompact(dialog& d, bool labeltables) {
    setlink s{d.layoutfile, d.setbase, &d.items, 1, d.x, d.y};
    putsetimage(s, d.bgimage, d.x, d.y);
    linkcontrols(d);
    drawlines(d);
    for (bar& b : d.bars) drawbar(b);
    if (labeltables)
        for (textlabel& l : d.labels)
            if (l.linecount > 0) drawlabellines(l);
}

void showtextdialog(dialog& d) {
    liftcursor();
    // A redraw through drawdialog finds saved already set and keeps the first grab. Grabbing again
    // would store the dialog's own pixels as the screen beneath it.
    if (!d.saved) savedialogscreen(d, d.width, d.height);
    if (d.plainback)
        fillarea(24, d.x, d.y, d.x + d.width, d.y + d.height);
    else if (!d.backpicture.pixels.empty())
        blitrect(d.backpicture.pixels.data(), d.backpicture.width, d.backpicture.height, d.x + d.backpicture.ownx,
                 d.y + d.backpicture.owny);
    for (picture& p : d.pictures)
        if (p.shown) drawpicture(p);
    drawlines(d);
    for (button& b : d.buttons) drawbutton(b);
    for (bar& b : d.bars) drawbar(b);
    for (textlabel& l : d.labels) drawtextlabel(l);
    for (textbutton& t : d.textbuttons) drawtextbutton(t);
    for (listbox& l : d.listboxes)
        if (l.active) drawlistbox(l);
    d.command = 0;
    d.eventkind = 0;
    dropcursor();
}

}  // namespace

void showdialog(dialog& d) {
    if (d.kind == 0) {
        showtextdialog(d);
        return;
    }
    cursoroff();
    liftcursor();
    // The set is asked for the background before items is indexed with its number; failing that, a
    // default record stands in.
    finitem bg = hassetimage(setlink{d.layoutfile, d.setbase, &d.items, 1, 0, 0}, d.bgimage)
                     ? d.items[size_t(d.bgimage)]
                     : finitem{};
    // A full-screen dialog saves nothing.
    if (bg.w != 640 && bg.h != 480) {
        // A background placed right of or below the origin: the screen it
        // covers reaches its far edge, which closing must give back too.
        savedialogscreen(d, bg.x + bg.w, bg.y + bg.h);
    } else {
        d.savedscreen.clear();
        d.saved = 0;
    }
    drawcompact(d, true);
    d.command = 0;
    d.eventkind = 0;
    dropcursor();
    cursoron();
}

void showdialogsync(dialog& d) {
    syncretrace();
    showdialog(d);
}

// The text form redraws in full. The compact form skips the save and the cursor calls that
// showdialog makes around the same drawing.
void drawdialog(dialog& d) {
    if (d.kind == 0) {
        showtextdialog(d);
        return;
    }
    drawcompact(d, false);
    d.command = 0;
    d.eventkind = 0;
}

// The save is kept after it is put back; freecontrols, freedialog and initdialog drop it. With
// nothing saved, only the cursor calls take effect.
void hidedialog(dialog& d) {
    cursoroff();
    liftcursor();
    if (d.saved && !d.savedscreen.empty()) blitrect(d.savedscreen.data(), d.savedw, d.savedh, d.savedx, d.savedy);
    dropcursor();
    cursoron();
}

void movedialog(dialog& d, int32_t nx, int32_t ny) {
    int32_t dx = nx - d.x, dy = ny - d.y;
    // Keeps the bottom edge on the screen: with a height of 100, a move to y 450 ends at y 380.
    if (ny + d.height >= 480) dy = 480 - d.height - d.y;
    d.x = int16_t(d.x + dx);
    d.y = int16_t(d.y + dy);
    // Set pictures take their place from the origin, so relinking after the change moves them, and
    // the loop below shifts pictures in the text form only. Lines are relative to the origin and
    // need no shift.
    if (d.kind == 1) linkcontrols(d);
    for (picture& p : d.pictures)
        if (d.kind == 0) p.ownx = int16_t(p.ownx + dx), p.owny = int16_t(p.owny + dy);
    for (button& b : d.buttons) b.x1 += dx, b.x2 += dx, b.y1 += dy, b.y2 += dy;
    for (textlabel& l : d.labels) l.x1 += dx, l.x2 += dx, l.y1 += dy, l.y2 += dy;
    for (bar& b : d.bars) {
        b.x0 = int16_t(b.x0 + dx), b.x1 = int16_t(b.x1 + dx), b.y0 = int16_t(b.y0 + dy), b.y1 = int16_t(b.y1 + dy);
        // end is derived from x0 and has to follow it, or the bar would keep its old end after the
        // move.
        b.end = float(b.x0) + b.length;
    }
    for (textbutton& t : d.textbuttons) t.x0 += dx, t.x1 += dx, t.y0 += dy, t.y1 += dy;
    for (listbox& l : d.listboxes) {
        l.left = int16_t(l.left + dx), l.right = int16_t(l.right + dx);
        l.top = int16_t(l.top + dy), l.bottom = int16_t(l.bottom + dy);
    }
}

// The picture counts go to 0 with the vector, because addpicture indexes by picturecount and would
// otherwise reach past the emptied storage.
void freecontrols(dialog& d) {
    d.lines.clear();
    d.pictures.clear();
    d.picturecap = d.picturecount = 0;
    d.buttons.clear();
    d.bars.clear();
    d.labels.clear();
    d.textbuttons.clear();
    d.listboxes.clear();
    if (!d.plainback) makepicture(d.backpicture);
    d.savedscreen.clear();
    d.saved = 0;
}

void closedialog(dialog& d) {
    freecontrols(d);
    if (d.kind == 1) {
        d.palette.clear();
        d.items.clear();
        // Nulling the handle after the close keeps the destructor and a later load from closing it
        // a second time.
        if (d.layoutfile) std::fclose(d.layoutfile);
        d.layoutfile = nullptr;
    }
}

void freedialog(dialog& d) {
    d.layoutname.clear();
    d.savedscreen.clear();
    d.saved = 0;
    makepicture(d.backpicture);
}

// Returns 0 for a button event with command 1, leaving eventkind set, and 1 for everything else. A
// text button event with command 1 first edits the text button whose id is 1.
int32_t handledialog(dialog& d) {
    if (d.eventkind == eventbutton && d.command == 1) return 0;
    if (d.eventkind == eventtextbutton && d.command == 1) {
        for (textbutton& t : d.textbuttons)
            if (t.id == 1) {
                edittextbutton(t);
                break;
            }
    }
    d.eventkind = 0;
    return 1;
}

// pictures already holds picturecap slots, and picturecount is the next one to fill. The pixels
// are copied, so the caller keeps its buffer, which must hold w * h bytes.
void addpicture(dialog& d, const uint8_t* pixels, int32_t w, int32_t h, int32_t x, int32_t y, int32_t id) {
    if (d.picturecount >= d.picturecap || w <= 0 || h <= 0) return;  // no room
    picture& p = d.pictures[size_t(d.picturecount)];
    makepicture(p);
    p.pixels.assign(pixels, pixels + size_t(w) * size_t(h));
    p.ownspixels = 1;
    p.width = w, p.height = h;
    p.ownx = int16_t(d.x + x), p.owny = int16_t(d.y + y);
    p.shown = 1, p.enabled = 1;
    p.id = id;
    ++d.picturecount;
}

void drawbars(dialog& d) {
    syncretrace();
    liftcursor();
    for (bar& b : d.bars) drawbar(b);
    dropcursor();
}

void drawpictures(dialog& d) {
    for (picture& p : d.pictures) {
        if (p.shown)
            drawpicture(p);
        else
            erasepicture(p);
    }
}

// Returns 0 without drawing when there is no mouse record or spreadbars reports 0. Otherwise the
// whole group is redrawn, not just bar n.
int32_t rebalancebars(dialog& d, int n) {
    if (!d.mouse) return 0;
    if (!spreadbars(d.bars, n, d.mouse->x)) return 0;
    syncretrace();
    liftcursor();
    for (bar& b : d.bars) drawbar(b);
    dropcursor();
    return 1;
}
