/*
 * Draws, presses, erases and hit-tests two kinds of picture: those linked to a set of images,
 * placed by the set's origin, and those with their own pixels, drawn with a bevel over a saved
 * background. drawpicture, presspicture and erasepicture choose between them by set.fromset. Set
 * pictures need placesetpicture first, as it gives the position and size the rest uses.
 */
#include "toolkit/pictures.h"

#include "platform/drawing.h"
#include "platform/mouse.h"
#include "platform/screen.h"

void makepicture(picture& p) { p = picture{}; }

void placesetpicture(picture& p, const setlink& s) {
    p.set = s;
    p.set.fromset = 1;
    finitem place = setimage(s, p.placeimage);
    p.setx = int16_t(s.originx + place.x);
    p.sety = int16_t(s.originy + place.y);
    p.width = place.w;
    p.height = place.h;
}

// The edges do not count as inside, and a miss gives 0, so a picture with id 0 cannot be told from
// a miss.
int32_t hitpicture(const picture& p, int32_t x, int32_t y) {
    int32_t px = p.set.fromset ? p.setx : p.ownx;
    int32_t py = p.set.fromset ? p.sety : p.owny;
    bool inside = px < x && x < px + p.width && py < y && y < py + p.height;
    return inside ? p.id : 0;
}

namespace {

// The place image goes at the place itself; the up and pressed looks at the
// place plus their own offsets. A picture without the look asked for shows
// its place image.
void putlook(picture& p, int16_t image, uint8_t needkind) {
    liftcursor();
    // setx already holds the place image's offset, so the fallback takes it off again: origin 100
    // and offset 20 give setx 120, and 100 is passed.
    if (p.imagekind >= needkind)
        putsetimage(p.set, image, p.setx, p.sety);
    else
        putsetimage(p.set, p.placeimage, p.setx - setimage(p.set, p.placeimage).x,
                    p.sety - setimage(p.set, p.placeimage).y);
    dropcursor();
}

void bevel(const picture& p, int32_t x, int32_t y, uint8_t topleft, uint8_t bottomright) {
    strokeproc(x, y, x + p.width, y, topleft);
    strokeproc(x, y, x, y + p.height, topleft);
    strokeproc(x + p.width, y, x + p.width, y + p.height, bottomright);
    strokeproc(x, y + p.height, x + p.width, y + p.height, bottomright);
}

}  // namespace

void presspicture(picture& p) {
    if (p.set.fromset)
        putlook(p, p.pressedimage, 2);
    else
        sinkpicture(p);
    p.pressed = 1;
}

void releasepicture(picture& p) {
    liftcursor();
    drawpicture(p);
    dropcursor();
    p.pressed = 0;
}

void drawpicture(picture& p) {
    if (p.set.fromset)
        putlook(p, p.normalimage, 1);
    else
        drawbitmappicture(p);
}

void erasepicture(picture& p) {
    if (p.set.fromset)
        putlook(p, p.placeimage, 3);  // never kind 3: always the place image
    else
        restorepictureback(p);
}

void drawbitmappicture(picture& p) {
    if (p.pixels.empty()) return;
    int32_t x = p.ownx, y = p.owny;
    // Saved only when nothing is held yet, since a grab at a later draw would store the picture
    // itself. The extra pixel on each side takes in the bevel.
    if (p.savedback.empty()) {
        p.savedback.resize(size_t(p.width + 2) * size_t(p.height + 2));
        grabrect(p.savedback.data(), x - 1, y - 1, x + p.width + 1, y + p.height + 1);
    }
    syncretrace();
    blitrect(p.pixels.data(), p.width, p.height, x, y);
    bevel(p, x, y, p.light, p.dark);
}

void sinkpicture(picture& p) {
    syncretrace();
    liftcursor();
    if (!p.pixels.empty()) {
        blitrect(p.pixels.data(), p.width, p.height, p.ownx + 1, p.owny + 1);
        // The swapped colours and the one-pixel shift make the picture look pushed in.
        bevel(p, p.ownx, p.owny, p.dark, p.light);
    }
    p.pressed = 1;
    dropcursor();
}

void restorepictureback(picture& p) {
    if (p.savedback.empty()) return;
    syncretrace();
    blitrect(p.savedback.data(), p.width + 2, p.height + 2, p.ownx - 1, p.owny - 1);
}
