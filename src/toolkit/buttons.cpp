/*
 * Draws buttons in two ways, chosen by set.fromset: as images of a set, or as a frame with a label
 * over the saved screen. Pressing and releasing redraw the whole button between liftcursor and
 * dropcursor, so the cursor is not painted over. A framed button takes its background at its first
 * drawing and reuses it afterwards.
 */
#include "toolkit/buttons.h"

#include "platform/drawing.h"
#include "platform/font.h"
#include "platform/mouse.h"
#include "platform/screen.h"

void makebutton(button& b) { b = button{}; }

// The border itself does not count as a hit. Since a miss answers 0, a button needs a nonzero id
// to be found.
int32_t hitbutton(const button& b, int32_t x, int32_t y) {
    return (b.x1 < x && x < b.x2 && b.y1 < y && y < b.y2) ? b.id : 0;
}

int32_t framedlabelx(const button& b, bool pressed) {
    int32_t w = measuretext(b.label.c_str());
    // With x1 = 10, x2 = 110 and a label 40 wide, the text starts at 39 when up and at 40 when
    // pressed.
    return b.x1 + (b.x2 - b.x1) / 2 - w / 2 - (pressed ? 0 : 1);
}

namespace {

void frames(const button& b, int32_t topleft, int32_t bottomright) {
    strokeproc(b.x2, b.y1, b.x2, b.y2, uint32_t(bottomright));
    strokeproc(b.x1, b.y2, b.x2, b.y2, uint32_t(bottomright));
    strokeproc(b.x1, b.y1, b.x1, b.y2, uint32_t(topleft));
    strokeproc(b.x1, b.y1, b.x2, b.y1, uint32_t(topleft));
    // The second ring lies one pixel outside the button's rectangle on all sides.
    if (b.style == 2) {
        strokeproc(b.x2 + 1, b.y1 - 1, b.x2 + 1, b.y2 + 1, uint32_t(bottomright));
        strokeproc(b.x1 - 1, b.y2 + 1, b.x2 + 1, b.y2 + 1, uint32_t(bottomright));
        strokeproc(b.x1 - 1, b.y1 - 1, b.x1 - 1, b.y2 + 1, uint32_t(topleft));
        strokeproc(b.x1 - 1, b.y1 - 1, b.x2 + 1, b.y1 - 1, uint32_t(topleft));
    }
}

void savebackonce(button& b) {
    // Only the first call grabs, so the button must not be on the screen yet; a later grab would
    // take its own frame and label as background. An empty rectangle saves nothing, and putback
    // then does nothing.
    if (!b.savedback.empty() || b.x2 <= b.x1 || b.y2 <= b.y1) return;
    b.savedback.resize(size_t(b.x2 - b.x1) * size_t(b.y2 - b.y1));
    grabrect(b.savedback.data(), b.x1, b.y1, b.x2, b.y2);
}

void putback(const button& b, int32_t dx) {
    // dx moves the background both right and down, so a pressed button's surface sinks along with
    // its label.
    if (!b.savedback.empty()) blitrect(b.savedback.data(), b.x2 - b.x1, b.y2 - b.y1, b.x1 + dx, b.y1 + dx);
}

void setlabel(const button& b, bool pressed) {
    if (!b.labelover || !b.haslabel) return;
    finitem n = setimage(b.set, b.normalimage);
    int32_t x = n.x + b.set.originx + (pressed ? 6 : 5);
    int32_t y = n.y + b.set.originy + (pressed ? 4 : 2);
    showtext1(b.label.c_str(), x, y, uint8_t(b.textcolour));
}

}  // namespace

void drawbutton(button& b) {
    liftcursor();
    if (b.set.fromset) {
        putsetimage(b.set, b.normalimage, b.set.originx, b.set.originy);
        setlabel(b, false);
    } else {
        savebackonce(b);
        putback(b, 0);
        frames(b, b.light, b.dark);
        if (b.haslabel)
            showtext1(b.label.c_str(), framedlabelx(b, false), b.y1 + (b.y2 - b.y1) / 2 - fontrows / 2,
                      uint8_t(b.textcolour));
    }
    dropcursor();
}

void pressbutton(button& b) {
    liftcursor();
    if (b.set.fromset) {
        putsetimage(b.set, b.pressedimage, b.set.originx, b.set.originy);
        setlabel(b, true);
    } else {
        savebackonce(b);
        putback(b, 1);
        // Swapping the two colours makes the frame look sunken.
        frames(b, b.dark, b.light);
        if (b.haslabel)
            showtext1(b.label.c_str(), framedlabelx(b, true), b.y1 + (b.y2 - b.y1) / 2 - fontrows / 2 + 1,
                      uint8_t(b.textcolour));
    }
    b.pressed = 1;
    dropcursor();
}

void releasebutton(button& b) {
    drawbutton(b);
    b.pressed = 0;
}

void drawbuttonoff(button& b) {
    // A button without an off image keeps its look.
    if (b.imagecount <= 1 || !b.set.fromset) return;
    putsetimagelifted(b.set, b.offimage);
}

void setbutton(button& b, int32_t id, int32_t style, const char* label, int32_t x1, int32_t y1,
               int32_t x2, int32_t y2) {
    // A null label is stored as an empty string with haslabel 0, so no text is drawn. The saved
    // background, the frame colours and the set stay as they were; makebutton resets them.
    b.label = label ? label : "";
    b.haslabel = label ? 1 : 0;
    b.x1 = x1, b.y1 = y1, b.x2 = x2, b.y2 = y2;
    b.style = style;
    b.id = id;
    b.textcolour = 0;
    b.pressed = 0;
}

void setbuttonlabel(button& b, const char* label) {
    b.label = label ? label : "";
    b.haslabel = label ? 1 : 0;
    b.labelover = 1;
}
