/*
 * Puts one image of a dialog back on the screen with a unit's figure on it, composed in picbuf
 * first so that the screen receives the finished picture in one blit.
 */
#include "gamedialogs/figurepicture.h"

#include "platform/mouse.h"
#include "platform/picbuf.h"
#include "platform/screen.h"

void putfigureimage(dialog& d, int image, const unitlook& look, int32_t fx, int32_t fy, uint32_t flags,
                    int32_t skip, int32_t cut) {
    if (image < 0 || size_t(image) >= d.items.size() || !d.layoutfile) return;
    const finitem& it = d.items[size_t(image)];
    // An image no taller than skip + cut would leave the figure no rows.
    if (it.w <= 0 || it.h <= skip + cut) return;
    unpackfinitem(d.layoutfile, it, d.setbase);
    drawunitfigure(&look, picbuf + skip * it.w, it.w, it.h - skip - cut, fx, fy, flags);
    liftcursor();
    blitrect(picbuf, it.w, it.h, d.x + it.x, d.y + it.y);
    dropcursor();
}
