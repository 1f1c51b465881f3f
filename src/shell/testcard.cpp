#include "shell/testcard.h"

#include <cstdio>
#include <cstring>

#include "platform/cdaudio.h"
#include "platform/display.h"
#include "platform/drawing.h"
#include "platform/font.h"
#include "platform/gamepalette.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/mousestate.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "platform/warnbox.h"
#include "shell/cellanim.h"
#include "shell/say.h"
#include "shell/testbattle.h"
#include "shell/testcardart.h"
#include "toolkit/cdpanel.h"
#include "toolkit/music.h"
#include "toolkit/questions.h"

namespace {

// The way out of graphics, in the game's shut-down order.
[[noreturn]] void leave(bool nomouse, mousestate* mouse) {
    restoretextmode();
    if (nomouse) say("\nMouse driver not found");
    if (mouse) mouseoff(*mouse);
    stopmusic(cdplayer);
    say("\nExiting Kelvorin...");
    if (soundready) closesound();
    removekeyboard();
    unhooktimer();
    say("\n");
    machine::dosexit(0);
}

// Every sprite set carries the game palette behind its magic; the cursor
// set is the first file the card reads.
void writegamepalette() {
    uint8_t pal[768];
    FILE* f = machine::dosopen("spr\\m2.spr", "rb");
    if (!f) return;
    bool ok = std::fseek(f, 7, SEEK_SET) == 0 && std::fread(pal, 1, sizeof pal, f) == sizeof pal;
    std::fclose(f);
    if (ok) writedac(0, 256, pal);
}

// The 256 colours, 16 x 16 cells of w x h from (left, top).
void drawpalette(int left, int top, int w, int h) {
    for (int i = 0; i < 256; ++i) {
        int x = left + (i % 16) * w, y = top + (i / 16) * h;
        fillarea(uint8_t(i), x + 1, y + 1, x + w - 1, y + h - 1);
    }
}

void drawcard() {
    cursoroff();
    wipeproc(0);
    drawpalette((machine::screenw - 16 * 36) / 2, (machine::screenh - 16 * 26) / 2, 36, 26);
    cursoron();
}

// The media rows: fonts at the top left, the palette at the top right, the
// art in the bottom rows of the map window, and a line of help.
void drawmediacard(uint8_t* viewbuf) {
    cursoroff();
    wipeproc(0);
    drawpalette(380, 130, 16, 13);  // below the eye
    pickfont(1);
    showtext("Kelvorin test card", 12, 12, 255);
    showtext("A quick brown fox jumps over the dwarf.", 12, 36, 255);
    pickfont(2);
    showtext("0123456789  250  1983  32767", 12, 64, 255);
    showtext("Level 1 2 3 4 5   Turn 45", 12, 84, 255);
    pickfont(1);
    showtext("w warning   q question   s sound   Tab CD   b battle   e endings   Esc leave", 12, 400, 255);
    drawtestcardart(viewbuf);
    pausemixer();
    setgamepalette();
    resumemixer();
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

uint8_t cardview[432 * 432];

}  // namespace

void testcardmain(int argc, char** argv) {
    say("\nInitializing Kelvorin V1.11...");
    installkeyboard();
    initcdpanel(cdplayer, "dlgs\\cdpl.fdg", nullptr);
    // "debug": no clock handler; waits that need one pass in machine time.
    if (!hasword(argc, argv, "debug")) hooktimer(60);
    cdtimer = newtimer(70);
    cdplayer.repeattimer = newtimer(2);
    if (!hasword(argc, argv, "nosound")) startsound(1);

    checkvbe();
    choosevideomode();
    clearpages();
    loadfnts();

    mousestate mouse;
    makemousestate(mouse);
    if (!mouseon(mouse)) leave(true, nullptr);
    cdplayer.mouse = &mouse;

    writegamepalette();
    drawcard();

    int32_t busytimer = newtimer(4);
    bool media = false;
    for (;;) {
        trackmouse();
        snapmouse(mouse);
        if (keywaiting()) {
            uint8_t key = getkey();
            if (key == 27) break;
            if (key == 'm' && !media) {
                initviewanims(cardview);
                drawmediacard(cardview);
                media = true;
            } else if (key == 'w') {
                playsfx(2);
                warnbox("Target group must have remaining mobility");
            } else if (key == 'q') {
                askyesno(mouse, "Torch the city?", "Everyone inside will die.");
            } else if (key == 's') {
                playsfxslide(8, 0, 255);
            } else if (key == 9) {
                opencdpanel(cdplayer);
            } else if (key == 'b' || key == 'e') {
                if (key == 'b')
                    testcardbattle(mouse);
                else
                    testcardendings();
                if (media) drawmediacard(cardview);
                else drawcard();
            } else {
                busyrun(busytimer);
            }
        }
        if (media) idleanims();
        musictick(cdplayer);
        machine::idle();
    }
    freetimer(busytimer);
    leave(false, &mouse);
}
