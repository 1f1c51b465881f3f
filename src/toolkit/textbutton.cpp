/*
 * Draws text buttons raised or pressed and lets the player type a new label. A button from a
 * picture set is drawn from its images; otherwise the background under it is saved at the first
 * drawing and put back before each new one, with a frame around it. The label is written on top,
 * so the background must come first. edittextbutton reads keys and draws, while edittextkey alone
 * changes the label and the position.
 */
#include "toolkit/textbutton.h"

#include <cstring>

#include "platform/drawing.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"

void maketextbutton(textbutton& t) { t = textbutton{}; }

// The edges do not count as a hit. The result is the id, so a button with id 0 can never be hit.
int32_t hittextbutton(const textbutton& t, int32_t x, int32_t y) {
    return (t.x0 < x && x < t.x1 && t.y0 < y && y < t.y1) ? t.id : 0;
}

namespace {

void saveonce(textbutton& t) {
    // Grabs only once, before anything of the button is on the screen; a second grab would save
    // the button's own label as background. An empty rectangle saves nothing.
    if (!t.savedback.empty() || t.x1 <= t.x0 || t.y1 <= t.y0) return;
    t.savedback.resize(size_t(t.x1 - t.x0) * size_t(t.y1 - t.y0));
    grabrect(t.savedback.data(), t.x0, t.y0, t.x1, t.y1);
}

// Draws one pixel outside the rectangle, so the saved background does not hold the frame. Light at
// the top left looks raised, dark there looks sunken.
void frame(const textbutton& t, int32_t topleft, int32_t bottomright) {
    strokeproc(t.x1 + 1, t.y0 - 1, t.x1 + 1, t.y1 + 1, uint32_t(bottomright));
    strokeproc(t.x0 - 1, t.y1 + 1, t.x1 + 1, t.y1 + 1, uint32_t(bottomright));
    strokeproc(t.x0 - 1, t.y0 - 1, t.x0 - 1, t.y1 + 1, uint32_t(topleft));
    strokeproc(t.x0 - 1, t.y0 - 1, t.x1 + 1, t.y0 - 1, uint32_t(topleft));
}

// The pressed look: the background is put back one pixel right and down, and the frame colours are
// swapped.
void restoreback(textbutton& t) {
    saveonce(t);
    if (!t.savedback.empty()) blitrect(t.savedback.data(), t.x1 - t.x0, t.y1 - t.y0, t.x0 + 1, t.y0 + 1);
    frame(t, t.dark, t.light);
}

int32_t labely(const textbutton& t) { return t.y0 + (t.y1 - t.y0) / 2 - fontrows / 2; }

}  // namespace

void drawtextbuttonlabel(textbutton& t) { showtext1(t.label, t.x0 + 5, labely(t), uint8_t(t.textcolour)); }

void drawpressedlabel(textbutton& t) { showtext1(t.label, t.x0 + 6, labely(t) + 1, uint8_t(t.textcolour)); }

void drawtextbutton(textbutton& t) {
    liftcursor();
    if (t.set.fromset) {
        putsetimage(t.set, t.normalimage, t.set.originx, t.set.originy);
    } else {
        saveonce(t);
        if (!t.savedback.empty()) blitrect(t.savedback.data(), t.x1 - t.x0, t.y1 - t.y0, t.x0, t.y0);
        frame(t, t.light, t.dark);
    }
    drawtextbuttonlabel(t);
    dropcursor();
}

// Does not lift the cursor itself, so callers do it around this and the label that follows.
void redrawtextbutton(textbutton& t) {
    if (t.set.fromset)
        putsetimage(t.set, t.pressedimage, t.set.originx, t.set.originy);
    else
        restoreback(t);
}

void presstextbutton(textbutton& t) {
    liftcursor();
    redrawtextbutton(t);
    drawpressedlabel(t);
    dropcursor();
    t.pressed = 1;
}

void releasetextbutton(textbutton& t) {
    t.pressed = 0;
    drawtextbutton(t);
}

// Between keys, label[p] is the underscore and label[p + 1] the end. From "_" with p 0, 'A' gives
// "A_" with p 1, and backspace gives "_" again. Enter writes the end over the underscore, leaving
// "A".
editstep edittextkey(char* label, int& p, const char* kept, uint8_t key, bool fits) {
    if (key == 13 || key == 10) {  // keypad Enter ends it too
        label[p] = 0;
        return editstep::done;
    }
    if (key == 27) {
        std::strncpy(label, kept, textbuttonsize - 1);
        label[textbuttonsize - 1] = 0;
        return editstep::done;
    }
    if (key == 8) {
        if (p == 0) return editstep::go;
        --p;
        label[p] = '_';
        label[p + 1] = 0;
        return editstep::redraw;
    }
    // Printable characters only, and none past the 14 the label keeps (a
    // 15th would be shown and then lost on Enter).
    if (key < 32 || key > 126 || p >= textbuttonmax || !fits) return editstep::go;
    label[p] = char(key);
    label[p + 1] = '_';
    label[p + 2] = 0;
    ++p;
    return editstep::typed;
}

void edittextbutton(textbutton& t) {
    char kept[textbuttonsize];
    // The old label must be copied before the underscore replaces it, since Esc brings it back.
    std::memcpy(kept, t.label, sizeof kept);
    kept[textbuttonsize - 1] = 0;
    std::strcpy(t.label, "_");
    int p = 0;
    liftcursor();
    redrawtextbutton(t);
    drawpressedlabel(t);
    dropcursor();
    for (;;) {
        uint8_t key = getkey();
        if (key == 0 && !keyinstalled) key = 27;  // no keyboard: nothing will ever come
        // The 5 is the left margin of the label: a button 100 wide takes another character while
        // the text measures under 95.
        bool fits = measuretext(t.label) < (t.x1 - t.x0) - 5;
        editstep s = edittextkey(t.label, p, kept, key, fits);
        if (s == editstep::done) break;
        liftcursor();
        // A typed character puts the field back first too: written over
        // the old label, each letter kept the underscore that stood in
        // its place.
        if (s == editstep::redraw || s == editstep::typed) redrawtextbutton(t);
        if (s != editstep::go) drawpressedlabel(t);
        dropcursor();
    }
    // Clears pressed as well as drawing the final label raised, so pollcontrols stops raising this
    // button's event.
    releasetextbutton(t);
}
