/*
 * Copies the mouse layer's globals into a loop's own record, so that one pass tests steady values;
 * the other calls go straight to that layer and ignore the record.
 */
#include "platform/mousestate.h"

#include "platform/mouse.h"

void makemousestate(mousestate&) {}

void snapmouse(mousestate& m) {
    m.x = mousex;
    m.y = mousey;
    m.left = mouseleft;
    m.right = mouseright;
}

int32_t mouseon(mousestate&) { return startmouse(); }
void mouseoff(mousestate&) { stopmouse(); }
void mouselift(mousestate&) { liftcursor(); }
void mousedrop(mousestate&) { dropcursor(); }

int32_t livemousex(const mousestate&) { return mousex; }
int32_t livemousey(const mousestate&) { return mousey; }
int32_t livemouseleft(const mousestate&) { return mouseleft; }
