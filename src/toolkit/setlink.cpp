/*
 * Finds and draws a dialog's images by index; hassetimage guards each access, so a link without
 * file or items, or an index out of range, draws nothing.
 */
#include "toolkit/setlink.h"

#include "platform/mouse.h"

bool hassetimage(const setlink& s, int index) {
    return s.file && s.items && index >= 0 && size_t(index) < s.items->size();
}

finitem setimage(const setlink& s, int index) {
    return hassetimage(s, index) ? (*s.items)[size_t(index)] : finitem{};
}

void putsetimage(const setlink& s, int index, int x, int y) {
    if (!hassetimage(s, index)) return;
    putfinitem(s.file, (*s.items)[size_t(index)], s.base, x, y);
}

void putsetimagelifted(const setlink& s, int index) {
    liftcursor();
    putsetimage(s, index, s.originx, s.originy);
    dropcursor();
}
