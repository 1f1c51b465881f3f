/*
 * Runs the dialog of the selected city and carries out its answer. citycommand loads the city's
 * shares and locks into the bars, runs the dialog, stores the shares and closes it before acting,
 * so the map is free for picks and further dialogs. The designer answer loops back to the city
 * dialog; the others end in aftercitydialog, except the loss of the last city, which returns at
 * once. Both shipping commands share one city pick, and the functions in cityhook, when set,
 * replace that pick, the units view and the fire. The control panel's entry and its callbacks into
 * the main view follow at the end.
 */
#include "shell/citycommand.h"

#include <algorithm>

#include "gamedialogs/shareaverages.h"
#include "gamedialogs/ubdlg.h"
#include "magic/pickers.h"
#include "rules/citysize.h"
#include "rules/shipments.h"
#include "rules/workforce.h"
#include "platform/endpicture.h"
#include "platform/fastrandom.h"
#include "platform/gamepalette.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/screeneffects.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "platform/warnbox.h"
#include "shell/commandseams.h"
#include "shell/dispatch.h"
#include "shell/infopanel.h"
#include "shell/mapunits.h"
#include "shell/mapview.h"
#include "shell/mainview.h"
#include "shell/minimap.h"
#include "shell/stackviews.h"
#include "shell/startmenu.h"
#include "toolkit/cdpanel.h"
#include "toolkit/fdgload.h"
#include "toolkit/music.h"
#include "toolkit/loopmouse.h"
#include "toolkit/runloop.h"
#include "world/gamestate.h"

cityhooks cityhook;

void citydialogplace(const gamestate& gs, const city& c, bool lower, int32_t width, int32_t height, int32_t& x,
                     int32_t& y) {
    // A cell's corner on the screen is 36 pixels per cell from the view's corner plus 10; another
    // 36 moves one cell on. City column 12 in a view from column 10 gives x = 2 x 36 + 46 = 118.
    x = (c.col - gs.viewcol) * 36 + 46;
    y = (c.row - gs.viewrow) * 36 + (lower ? 46 : 10);
    // Kept wholly on the screen at all four edges: the view can move away
    // from a selected city before its dialog opens (a city left of the view
    // put the dialog at a negative x, only the right edge was held).
    x = std::clamp(x, 0, std::max(0, 640 - width));
    // The inner max keeps the upper bound at 0 or more, as clamp requires, so a dialog larger than
    // the screen opens at 0.
    y = std::clamp(y, 0, std::max(0, 480 - height));
}

namespace {

void refreshworkforce(gameframe& fr) {
    gamestate& gs = fr.gs;
    if (!gs.players[gs.curplayer].human) return;
    computeworkforce(gs);
    if (gs.info) drawinfopanel(*gs.info);
}

// The unit designer over the whole screen in its own palette; the city
// dialog opens again afterwards.
void designcommand(gameframe& fr) {
    gamestate& gs = fr.gs;
    freeworkers(gs);
    if (gs.info) drawinfopanel(*gs.info);
    ubdlg& u = fr.designer;
    dialog& d = u.base;
    beginhiddendraw();
    d.wantpalette = 1;
    loaddialogpalette(d);
    if (!d.listboxes.empty()) {
        listbox& l = d.listboxes[0];
        clearlistbox(l);
        setlistbox(l, d.mouse, 1, 18, 149, 21, 200);
        setlistitem(l, listnone, "<none>");
    }
    showdialog(d);
    runubdlg(u);
    waitbuttonsup(fr.mouse);
    closedialog(d);
    if (ambienttimer >= 0) setperiod(ambienttimer, 480 + fastrandom(5000));
    beginhiddendraw();
    endhiddendraw();
    // The designer ran in its own palette, so the game's is written back before the city dialog
    // opens again.
    writegamepalette();
}

bool ownsnocity(const gamestate& gs) { return !gs.cityhead[gs.curplayer]; }

void viewunitscommand(gameframe& fr, city& c) {
    gamestate& gs = fr.gs;
    deselect(gs);
    gs.stackviewlevel = c.level, gs.stackviewrow = c.row, gs.stackviewcol = c.col;
    mapcell& cell = cellat(gs, c.level, c.row, c.col);
    if (!cell.grouplist) {
        warnbox("No unit to view.");
        return;
    }
    if (cityhook.ownview) cityhook.ownview(fr);
    else ownstackview(fr);
    // The units stay unselected; the cell's first group is its current one.
    if (gs.selgroup) deselect(gs);
    // Read only now because the view may have changed the list; an empty list gives a null cursor.
    cell.listcursor = cell.grouplist.get();
}

}  // namespace

// The first test that fails names the reason: a city that has shipped and is also too small
// reports the shipping.
const char* shiprefusal(const city& c) {
    if (c.shippedpop) return "City already shipped this turn";
    if (c.population < 2.0f) return "City too small to ship from";
    if (c.newcity) return "City must be owned for one turn";
    return nullptr;
}

namespace {

// One of the player's cities picked on the map under the prompt.
bool pickowncity(gameframe& fr, const char* l1, const char* l2, const char* l3, int& level, int& row, int& col) {
    if (cityhook.pickcity) return cityhook.pickcity(fr, l1, l2, l3, level, row, col);
    pickcell at;
    {
        // The inner block ends the prompt's scope as soon as the pick returns, before the result
        // is judged.
        promptscope prompt(fr.picker, l1, l2, l3);
        at = pickfriendlycity(fr.picker, 0);
    }
    // A level outside the map counts as cancelled and leaves level, row and col as they were.
    if (at.level < 0 || at.level >= maplevels) return false;
    level = at.level, row = at.row, col = at.col;
    return true;
}

}  // namespace

void shipunitscommand(gameframe& fr, city& c) {
    gamestate& gs = fr.gs;
    int level = 0, row = 0, col = 0;
    gs.orderpanelclosed = 1;
    bool picked = pickowncity(fr, "Select a friendly city. Future", "units will be shipped there. ",
                              "Select this city to cancel shipping.", level, row, col);
    // Cleared before the test below, so a cancelled pick does not leave the flag set.
    gs.orderpanelclosed = 0;
    if (!picked) return;
    // Picking the city itself stops the shipping, while a cancelled pick has already returned with
    // the earlier destination unchanged.
    if (level == c.level && row == c.row && col == c.col) {
        c.shipunits = 0;
        return;
    }
    c.shiplevel = uint8_t(level), c.shiprow = uint8_t(row), c.shipcol = uint8_t(col);
    c.shipunits = 1;
}

void shippeoplecommand(gameframe& fr, city& c) {
    if (const char* no = shiprefusal(c)) {
        playsfx(2);
        warnbox(no);
        return;
    }
    gamestate& gs = fr.gs;
    int level = 0, row = 0, col = 0;
    if (!pickowncity(fr, "Select a friendly city to ship", "your population to.", " ", level, row, col)) return;
    if (level == c.level && row == c.row && col == c.col) return;
    shipdlg& s = fr.shipping;
    loadfdg(s.base);
    cursoroff();
    showdialog(s.base);
    // At most 100 people go at once: the dialog sees at most 101.
    const float people = c.population;
    if (c.population > 101.0f) c.population = 101.0f;
    cursoron();
    int32_t n = runshipdlg(s);
    // The true figure must be back before sendpeople subtracts from it: a city of 250 is shown to
    // the dialog as 101, and sending 100 leaves 150.
    c.population = people;
    cursoroff();
    hidedialog(s.base);
    cursoron();
    closedialog(s.base);
    // Zero or less sends nobody and leaves shippedpop clear, so the city can still ship this turn.
    if (n > 0) sendpeople(gs, c, level, row, col, n);
}

void sendpeople(gamestate& gs, city& c, int level, int row, int col, int32_t n) {
    playsfx(19);
    c.lastpoplevel = uint8_t(level), c.lastpoprow = uint8_t(row), c.lastpopcol = uint8_t(col);
    c.population -= float(n);
    addpopshipment(gs, c.level, c.row, c.col, level, row, col, n);
    // A city never drops below 1: 5.5 people less 5 would leave 0.5 and is raised to 1. The size
    // is worked out after this, and the map drawn after both.
    if (c.population < 1.0f) c.population = 1.0f;
    updatecitysize(gs, c);
    drawterrain(gs);
    drawunits(gs);
    // From here on shiprefusal turns the city down.
    c.shippedpop = 1;
}

bool torchcity(gameframe& fr, city& c) {
    gamestate& gs = fr.gs;
    playsfx(51);
    int32_t x = (c.col - gs.viewcol) * 36 + 10, y = (c.row - gs.viewrow) * 36 + 10;
    if (cityhook.burn) cityhook.burn(x, y);
    else burncell(x, y);
    writegamepalette();
    int p = gs.curplayer;
    // Nothing may read c after this call; selcity is cleared below so that it does not keep
    // pointing at the destroyed city.
    destroycity(gs, &c, p);
    gs.selcity = nullptr;
    gs.cityselected = 0;
    if (!ownsnocity(gs)) {
        drawlevelmaps(gs);
        drawminimap(gs);
        drawterrain(gs);
        drawunits(gs);
        refreshworkforce(fr);
        return true;
    }
    warnbox("Last city destroyed");
    player& pl = gs.players[p];
    pl.alive = 0;
    pl.toldeliminated = 0;
    drawterrain(gs);
    drawunits(gs);
    bool humanleft = false;
    // alive was cleared above, so this player no longer counts. If another human is still in the
    // game, the turn ends through the 'n' key; otherwise the defeat is shown and the main loop
    // stops.
    for (int q = 0; q < gs.nplayers; ++q) humanleft = humanleft || (gs.players[q].human && gs.players[q].alive);
    if (!humanleft) {
        playmusic(cdplayer, 6);
        showdefeat();
        fr.loop.running = false;
    } else {
        handlekey(fr, 'n', true);
    }
    return false;
}

void aftercitydialog(gameframe& fr) {
    gamestate& gs = fr.gs;
    gs.cityselected = 0;
    gs.players[gs.curplayer].workers = 0;
    // Without loaded slider items there is no dialog to set, and averagesliders gets nullptr in
    // its place.
    averagesliders(gs, fr.sliders.base.items.empty() ? nullptr : &fr.sliders, fr.loop.shares);
    refreshworkforce(fr);
}

void citycommand(gameframe& fr, bool lower) {
    gamestate& gs = fr.gs;
    citydlg& dlg = fr.citydialog;
    dialog& d = dlg.base;
    // dispatchcode takes no action on code 2929.
    fr.loop.command = 2929;
    for (;;) {
        // Read anew on each round, since the designer answer comes back here; without a selected
        // city the command ends.
        city* c = gs.selcity;
        if (!c) return;
        loadfdg(d);
        for (int k = 0; k < 4 && size_t(k) < d.bars.size(); ++k) {
            setbarvalue(d.bars[size_t(k)], *citysharefield(*c, k) * 100.0f);
            d.bars[size_t(k)].locked = *citylockfield(*c, k);
        }
        int32_t x = 0, y = 0;
        citydialogplace(gs, *c, lower, d.width, d.height, x, y);
        movedialog(d, x, y);
        drawcitydlg(dlg);
        int32_t answer = runcitydlg(dlg);
        waitbuttonsup(fr.mouse);
        hidedialog(d);
        // The shares go back before the answer is acted on, because torching destroys the city
        // that c points at. Bars hold percent: a share of 0.25 was set as 25 and returns as 0.25.
        for (int k = 0; k < 4 && size_t(k) < d.bars.size(); ++k)
            *citysharefield(*c, k) = d.bars[size_t(k)].value * 0.01f;
        closedialog(d);
        switch (answer) {
        case cityviewunits: viewunitscommand(fr, *c); break;
        case citydesign:
            // This answer skips aftercitydialog: the loop loads the dialog again, fills it from
            // the shares just stored and opens it one row lower.
            designcommand(fr);
            lower = true;
            continue;
        case cityshipunits: shipunitscommand(fr, *c); break;
        case cityshippeople: shippeoplecommand(fr, *c); break;
        case citytorch:
            // After the last city torchcity has already ended the turn or the game, so nothing
            // more is done for the current player.
            if (!torchcity(fr, *c)) return;
            break;
        default: break;
        }
        aftercitydialog(fr);
        return;
    }
}

void controlpanelcommand(gameframe& fr) {
    gamestate& gs = fr.gs;
    deselect(gs);
    gs.controlpanelup = 1;
    runcontrolpanel(fr.control, 0);
    waitbuttonsup(fr.mouse);
    gs.controlpanelup = 0;
}

void installcontrolhooks() {
    controlhook.jump = [](gamestate& gs, int level) {
        // A change of level goes through setviewlevel; the level already in view is only redrawn.
        if (level != gs.viewlevel) {
            setviewlevel(gs, level);
        } else {
            drawminimap(gs);
            drawlevelmaps(gs);
            drawterrain(gs);
            drawunits(gs);
        }
    };
    controlhook.renderlevel = [](gamestate& gs, int level, uint8_t* buffer) {
        // A level off the map gives a picture filled with 0, so renderlevel is never asked for it.
        if (level < 0 || level >= maplevels) std::fill(buffer, buffer + 150 * 150, uint8_t(0));
        else renderlevel(gs, level, buffer);
    };
    controlhook.mainlabel = [](gamestate& gs, const char* text) { writemainlabel(gs, 0, text); };
    controlhook.viewframe = [](gamestate& gs) { drawviewframe(gs, gs.viewcol, gs.viewrow); };
}
