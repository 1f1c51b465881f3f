// Kelvorin: the game (shell/startup.h), or with the word "testcard" the
// machine's test card: the palette, the cursor and the way out.
#include <cstdio>
#include <cstring>

#include "platform/display.h"
#include "platform/drawing.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "platform/mousestate.h"
#include "shell/startup.h"

namespace {

void say(const char* text) {
    std::printf("%s", text);
    std::fflush(stdout);
}

// The way out of graphics, in the game's shut-down order as far as it is built.
[[noreturn]] void leave(bool nomouse, mousestate* mouse) {
    restoretextmode();
    if (nomouse) say("\nMouse driver not found");
    if (mouse) mouseoff(*mouse);
    say("\nExiting Kelvorin...");
    removekeyboard();
    unhooktimer();
    say("\n");
    machine::dosexit(0);
}

// Every sprite set carries the game palette behind its magic; the cursor
// set is the one file the test card has.
void writegamepalette() {
    uint8_t pal[768];
    FILE* f = machine::dosopen("spr\\m2.spr", "rb");
    if (!f) return;
    bool ok = std::fseek(f, 7, SEEK_SET) == 0 && std::fread(pal, 1, sizeof pal, f) == sizeof pal;
    std::fclose(f);
    if (ok) writedac(0, 256, pal);
}

// The 256 colours of the palette, 16 x 16 cells, on a black page.
void drawtestcard() {
    constexpr int cellw = 36, cellh = 26;
    constexpr int left = (machine::screenw - 16 * cellw) / 2, top = (machine::screenh - 16 * cellh) / 2;
    cursoroff();
    wipeproc(0);
    for (int i = 0; i < 256; ++i) {
        int x = left + (i % 16) * cellw, y = top + (i / 16) * cellh;
        fillarea(uint8_t(i), x + 1, y + 1, x + cellw - 1, y + cellh - 1);
    }
    cursoron();
}

// Two turns of the busy cursor, a frame every 4 ticks.
void busyrun(int32_t busytimer) {
    for (int i = 0; i < 2 * 19; ++i) {
        waitexpiry(busytimer);
        animatebusy();
    }
}

bool hasword(int argc, char** argv, const char* word) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], word) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!machine::boot()) {
        say("\nERROR: Video mode did not set correctly!");
        say("\nPlease refer to README.TXT for possible solutions.");
        machine::dosexit(1);
    }
    if (!hasword(argc, argv, "testcard")) gamemain(argc, argv);
    say("\nInitializing Kelvorin V1.11...");
    installkeyboard();
    // "debug": no clock handler; waits that need one pass in machine time.
    if (!hasword(argc, argv, "debug")) hooktimer(60);

    checkvbe();
    choosevideomode();
    clearpages();

    mousestate mouse;
    makemousestate(mouse);
    if (!mouseon(mouse)) leave(true, nullptr);

    writegamepalette();
    drawtestcard();

    int32_t busytimer = newtimer(4);
    for (;;) {
        trackmouse();
        snapmouse(mouse);
        if (keywaiting()) {
            uint8_t key = getkey();
            if (key == 27) break;
            busyrun(busytimer);
        }
        machine::idle();
    }
    freetimer(busytimer);
    leave(false, &mouse);
}
