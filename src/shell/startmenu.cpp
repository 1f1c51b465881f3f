/*
 * Loops between the start dialog and whatever the player picks there. Each round reseeds the
 * random numbers from the clock, shows the dialog full screen, draws fresh floor seeds, puts the
 * game palette back and then acts on the answer. A game that ends comes back to the next round,
 * while an answer outside 1 to 4 quits.
 */
#include "shell/startmenu.h"

#include "platform/drawing.h"
#include "platform/gamepalette.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "shell/commandseams.h"
#include "shell/mainloop.h"
#include "shell/newgame.h"
#include "shell/savecommands.h"
#include "shell/shutdown.h"
#include "toolkit/fdgload.h"
#include "toolkit/loopmouse.h"
#include "world/random.h"

void writegamepalette() {
    pausemixer();
    setgamepalette();
    resumemixer();
}

void openfullscreen(dialog& d, int lastentry) {
    beginhiddendraw();
    d.wantpalette = 1;
    loadfdg(d);
    // 768 bytes are 256 entries of three; the offset of 3 leaves entry 0 as it is. A palette of
    // another size is not written.
    if (d.palette.size() == 768) {
        pausemixer();
        writedac(1, lastentry, d.palette.data() + 3);
        resumemixer();
    }
    showdialog(d);
}

void runstartmenu(gameframe& fr) {
    for (;;) {
        seedrandom(clockseed(machine::clockseconds()));
        openfullscreen(fr.start.base);
        int32_t answer = runstartdlg(fr.start);
        waitbuttonsup(fr.mouse);
        for (int l = 0; l < 5; ++l) fr.gs.floorseed[l] = randomint(9999999);
        wipeproc(0);
        writegamepalette();
        closedialog(fr.start.base);
        switch (answer) {
        case 1:
            if (newgame(fr)) playgame(fr, true);
            break;
        case 2: continuegame(fr); break;
        case 3: restoregame(fr); break;
        case 4:
            openfullscreen(fr.options.base, 240);
            runoptiondlg(fr.options);
            waitbuttonsup(fr.mouse);
            closedialog(fr.options.base);
            break;
        default:
            quitgame();
        }
    }
}
