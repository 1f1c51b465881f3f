/*
 * Takes the player from the options dialog to a world ready to play. newgame stores the options,
 * generates a world if asked, lets each human choose a race and name, seats the computers and then
 * sets up the game from the map file. Computers fill the first player slots and humans the
 * following ones, with one extra player after them all. Failures after the options are stored
 * reset the game state before returning false.
 */
#include "shell/newgame.h"

#include <cstring>

#include "ai/aiplayer.h"
#include "platform/drawing.h"
#include "platform/screen.h"
#include "platform/warnbox.h"
#include "shell/grouppanels.h"
#include "shell/startmenu.h"
#include "shell/testarmy.h"
#include "shell/testsiege.h"
#include "toolkit/fdgload.h"
#include "toolkit/loopmouse.h"
#include "world/random.h"
#include "world/worldgen.h"

void clearselection(gamestate& gs) {
    // A shown panel is closed first, so that its layout is not left open.
    if (gs.stackpanelshown) dropstackpanel(gs);
    if (gs.orderpanelshown) droporderpanel(gs);
    gs.selgroup = nullptr;
    gs.selcity = nullptr;
    gs.cityselected = 0;
    gs.stackviewwanted = 0;
    gs.stackpanelshown = 0;
    gs.orderpanelshown = 0;
    gs.controlpanelup = 0;
}

// Draws again until a race not yet taken comes up, so computers share none with each other or with
// the races already marked. A free race must be left for each computer, or the loop does not end.
void drawcomputerraces(gamestate& gs, int computers, bool taken[9], bool godmode) {
    for (int p = 0; p < computers; ++p) {
        int race;
        do race = randomint(8);
        while (taken[race]);
        taken[race] = true;
        setupplayer(gs.players[p], race, godmode);
    }
}

void takenewgameoptions(gamestate& gs, int humans, int computers, uint8_t mapkind, uint8_t ailevel,
                        uint8_t difficulty, uint8_t extracities) {
    gs.extracities = extracities;
    gs.nplayers = int16_t(humans + computers);
    gs.singlehuman = humans == 1;
    // The players are made before any of them is set up, since setupplayer works on their entries.
    makeplayers(gs, humans + computers);
    gs.mapkind = mapkind;
    gs.ailevel = ailevel;
    gs.difficulty = difficulty;
}

void seatcomputers(gamestate& gs, int computers, bool taken[9], bool godmode) {
    drawcomputerraces(gs, computers, taken, godmode);
    for (int p = 0; p < computers; ++p) gs.players[p].human = 0;
    setupcomputerplayers(gs);
    // This extra player sits at index nplayers, so the list must hold one entry more than the
    // number of players. With 2 humans and 3 computers it is slot 5.
    setupplayer(gs.players[gs.nplayers], 8, false);
    gs.players[gs.nplayers].human = 1;
}

bool newgame(gameframe& fr) {
    gamestate& gs = fr.gs;
    godlg& go = fr.go;
    openfullscreen(go.base);
    int32_t answer = rungodlg(go);
    waitbuttonsup(fr.mouse);
    // Answer 1 leaves before anything in the game state has changed.
    if (answer == 1) {
        closedialog(go.base);
        return false;
    }
    int humans = go.humans, computers = go.computers, n = humans + computers;
    float sliders[3] = {goslider(go, 0), goslider(go, 1), goslider(go, 2)};
    takenewgameoptions(gs, humans, computers, go.variant, go.skill, go.difficulty, go.extracities);
    clearselection(gs);

    if (go.generated) {
        fr.generatedpending = true;
        // Replaces the map kind just taken from the dialog's variant.
        gs.mapkind = 2;
        closedialog(go.base);
        openfullscreen(fr.levels.base);
        runlevelsdlg(fr.levels);
        waitbuttonsup(fr.mouse);
        closedialog(fr.levels.base);
        fr.levelssetting = fr.levels.levels;
        if (!generateworld(sliders[0], sliders[1], sliders[2], n, gs.extracities, fr.levelssetting)) {
            writegamepalette();
            warnbox("The world could not be made");
            fr.generatedpending = false;
            resetgamestate(gs);
            return false;
        }
    } else {
        closedialog(go.base);
    }

    racedlg& race = fr.race;
    race.base.wantpalette = 1;
    loadfdg(race.base);
    wipeproc(0);
    // Skips colour 0: three bytes a colour, so data + 3 is where colour 1 begins.
    if (race.base.palette.size() == 768) writedac(1, 247, race.base.palette.data() + 3);
    bool taken[9] = {};
    // With 2 computers and 3 humans this asks for slots 2 to 4. Humans choose first, so that the
    // computers draw from what is left.
    for (int p = computers; p < n; ++p) {
        beginhiddendraw();
        showdialog(race.base);
        int r = runracedlg(race, p, computers);
        setupplayer(gs.players[p], r, fr.settings.godmode);
        waitbuttonsup(fr.mouse);
        std::memcpy(gs.players[p].name, race.name, sizeof gs.players[p].name);
        // A name that fills the whole field loses its last character to the closing zero.
        gs.players[p].name[sizeof gs.players[p].name - 1] = 0;
        taken[r] = true;
    }
    seatcomputers(gs, computers, taken, fr.settings.godmode);
    wipeproc(0);
    writegamepalette();
    closedialog(race.base);

    const int ok = setupnewgame(gs, fr.generatedpending ? "ran.bin" : "map.dat");
    // Cleared once the file name is chosen, so the next game starts from map.dat unless a world is
    // generated again.
    fr.generatedpending = false;
    if (!ok) {  // no players to place: back to the start menu, not into a half-made game
        warnbox("The world could not be made");
        resetgamestate(gs);
        return false;
    }
    if (fr.settings.testarmy) givetestarmy(gs);
    if (fr.settings.testsiege) givetestsiege(gs);
    return true;
}
