/*
 * Runs the research dialog from start to finish: the bars are filled before it shows and read back
 * before it closes, then the ambient timer is set anew and the game's palette restored.
 */
#include "shell/researchcommand.h"

#include "platform/fastrandom.h"
#include "platform/gamepalette.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "shell/dispatch.h"
#include "shell/gameframe.h"
#include "toolkit/fdgload.h"
#include "toolkit/loopmouse.h"
#include "toolkit/runloop.h"

void researchcommand(gameframe& fr) {
    gamestate& gs = fr.gs;
    deselect(gs);
    researchdlg& r = fr.research;
    dialog& d = r.base;
    beginhiddendraw();
    d.wantpalette = 1;
    loaddialogpalette(d);
    fillresearchbars(r);
    showdialog(d);
    runresearchdlg(r);
    waitbuttonsup(fr.mouse);
    readresearchbars(r);
    closedialog(d);
    // A negative ambienttimer means there is no timer to set.
    if (ambienttimer >= 0) setperiod(ambienttimer, 480 + fastrandom(5000));
    // Inside the mixer's pause, as every palette write.
    pausemixer();
    setgamepalette();
    resumemixer();
}
