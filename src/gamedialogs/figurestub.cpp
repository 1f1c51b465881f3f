/*
 * Draws a unit's figure into a caller's buffer by pointing the shared draw target at it and
 * choosing the icon layers from four look bytes. memberfigure gathers those bytes from a group
 * member and hands them to dialogfigure.
 */
#include "gamedialogs/figurestub.h"

#include "platform/unitfigure.h"
#include "world/unitgroup.h"

void dialogfigure(const uint8_t look[4], uint8_t* buffer, int32_t w, int32_t h, int32_t x, int32_t y,
                  uint32_t flags) {
    // The target is global, so it is saved before the change and restored after drawing; otherwise
    // later drawing would go on into this buffer.
    savedrawtarget();
    drawbuf = buffer, drawwidth = w, drawheight = h;
    const int32_t body = look[0], main = look[1], armour = look[2], mount = look[3];
    if (isengineer(main)) {
        // Main items 22 to 41 give icon 300, 42 to 61 give 301, and so on.
        drawfigureicon(figurenone, 300 + (main - 22) / 20, figurenone, figurenone, x + 10, y - 4, flags);
    } else if (isdrawnalone(main)) {
        drawfigureicon(figurenone, main, figurenone, figurenone, x, y + 16, flags);
    } else {
        // A zero in main, armour or mount means that layer is left out; body is passed on as it
        // is.
        drawfigureicon(body, main ? main : figurenone, armour ? armour : figurenone, mount ? mount : figurenone, x,
                       y - 4, flags);
    }
    restoredrawtarget();
}

void memberfigure(const groupmember& m, uint8_t* buffer, int32_t w, int32_t h, int32_t x, int32_t y,
                  uint32_t flags) {
    const uint8_t look[4] = {m.body, m.item1, m.item2, m.item3};
    dialogfigure(look, buffer, w, h, x, y, flags);
}
