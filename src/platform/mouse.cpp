#include "platform/mouse.h"

#include "platform/drawing.h"
#include "platform/fatal.h"
#include "platform/machine/machine.h"
#include "platform/screen.h"
#include "platform/timer.h"

uint16_t rawmousex = 0, rawmousey = 0, rawbuttons = 0, rawbuttons2 = 0;
uint16_t rawpressed = 0, rawclickpressed = 0;
int16_t mousex = 0, mousey = 0, mouseleft = 0, mouseright = 0;
int16_t clickx = 0, clicky = 0, clicklatch = 0, clickright = 0;

namespace {

constexpr uint16_t maxrawx = 5088, maxrawy = 3808;  // 636 x 476 pixels, 8 units each
constexpr uint16_t allevents = 31;                  // movement, left and right press and release
constexpr uint16_t leftdown = 2, rightdown = 8;     // the handler's event bits of the two presses

uint16_t driver(uint16_t fn, uint16_t cx = 0, uint16_t dx = 0, machine::mousehandler h = nullptr) {
    machine::mouseregs r;
    r.ax = fn;
    r.cx = cx;
    r.dx = dx;
    machine::int33(r, h);
    return r.ax;
}

int16_t rightof(uint16_t buttons) { return static_cast<int16_t>((buttons & 0x10B) >> 1); }

}  // namespace

void readmouse() {
    machine::disableinterrupts();
    mousex = static_cast<int16_t>(rawmousex / 8);
    mousey = static_cast<int16_t>(rawmousey / 8);
    // A button pressed and let go again since the last reading counts as
    // held for this one: a quick click (a tap on a touchpad) must not be
    // lost by a loop that polls the keyboard between its mouse readings.
    const uint16_t held = rawbuttons | rawpressed;
    rawpressed = 0;
    mouseleft = static_cast<int16_t>(held & 1);
    mouseright = rightof(held);
    machine::enableinterrupts();
}

void mouseisr(uint16_t events, uint16_t buttons, uint16_t x, uint16_t y) {
    machine::disableinterrupts();
    rawbuttons = buttons;
    rawbuttons2 = buttons;
    rawmousex = x;
    rawmousey = y;
    const uint16_t pressed = static_cast<uint16_t>(((events & leftdown) ? 1 : 0) | ((events & rightdown) ? 2 : 0));
    rawpressed |= pressed;
    rawclickpressed |= pressed;
    machine::enableinterrupts();
}

int32_t startmouse() {
    if (!loadcursors("spr\\m2.spr", cursorpalette, cursorframes)) fatalopen("spr\\m2.spr");
    cursorhotx = -cursorframes[pointerframe].xoff;
    cursorhoty = -cursorframes[pointerframe].yoff;
    curcursor = pointerframe;
    cursorlevel = 1;
    busyframe = 0;

    writedac(248, 8, cursorpalette);

    if (driver(0) != 0xFFFF) return 0;
    if (!pinmemory(&rawmousex, sizeof rawmousex) || !pinmemory(&rawmousey, sizeof rawmousey) ||
        !pinmemory(&rawbuttons, sizeof rawbuttons) || !pinmemory(&rawbuttons2, sizeof rawbuttons2) ||
        !pinmemory(&rawpressed, sizeof rawpressed) || !pinmemory(&rawclickpressed, sizeof rawclickpressed))
        return 0;

    driver(4, 0, 0);
    driver(7, 0, maxrawx);
    driver(8, 0, maxrawy);
    driver(0x0F, 1, 2);
    driver(0x0C, allevents, 0, &mouseisr);

    placepointer(320, 240);
    rawpressed = rawclickpressed = 0;
    mouseleft = static_cast<int16_t>(rawbuttons & 1);
    mouseright = rightof(rawbuttons);
    saveunder();
    drawcursor();
    return 1;
}

void stopmouse() {
    driver(0);
    freecursors(cursorframes);
    cursorsavew = cursorsaveh = 0;  // nothing saved is left to put back
}

void trackmouse() {
    machine::poll(machine::pollkind::input);
    readmouse();
    bool changed = false;
    if (curcursor != pointerframe && curcursor != waitframe) {
        // A busy frame left by animatebusy.
        curcursor = pointerframe;
        changed = true;
    }
    if ((mousex != cursorlastx || mousey != cursorlasty || changed) && cursorlevel == 1 && !hiddendraw) {
        syncretrace();
        redrawcursor();
    }
}

void readclick() {
    machine::poll(machine::pollkind::input);
    machine::disableinterrupts();
    clickx = static_cast<int16_t>(rawmousex / 8);
    clicky = static_cast<int16_t>(rawmousey / 8);
    // A press since the last reading latches even when the button is up
    // again by now (the battle's click that stops the show).
    const uint16_t held = rawbuttons | rawclickpressed;
    rawclickpressed = 0;
    if (clicklatch == 0) clicklatch = static_cast<int16_t>(held & 1);
    clickright = rightof(held);
    machine::enableinterrupts();
}

void placepointer(int32_t x, int32_t y) {
    uint16_t rx = static_cast<uint16_t>(x * 8), ry = static_cast<uint16_t>(y * 8);
    driver(4, rx, ry);
    rawmousex = rx;
    rawmousey = ry;
    mousex = static_cast<int16_t>(x);
    mousey = static_cast<int16_t>(y);
}

void fillbox(uint8_t colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) plotproc(x, y, colour);
}

void resetmousedriver() { driver(0); }

void setmouserange(int32_t maxx, int32_t maxy) {
    driver(7, 0, static_cast<uint16_t>(maxx * 8));
    driver(8, 0, static_cast<uint16_t>(maxy * 8));
}

void mousestub() {}
