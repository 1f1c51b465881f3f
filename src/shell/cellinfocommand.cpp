/*
 * Drops the current selection, lets the player pick a cell under a prompt and hands its terrain
 * and metal to the information dialog; a cancelled or off-map pick shows nothing.
 */
#include "shell/cellinfocommand.h"

#include "gamedialogs/cellinfo.h"
#include "shell/dispatch.h"
#include "shell/gameframe.h"
#include "magic/pickers.h"

void cellinfocommand(gameframe& fr) {
    gamestate& gs = fr.gs;
    deselect(gs);
    // Digits and 'u'/'d' scroll and change the level during the pick.
    gs.orderpanelclosed = 1;
    promptscope prompt(fr.picker, " ", "Click on any mapped grid to get info.", " ");
    const pickcell pick = pickmappedcell(fr.picker);
    if (pick.level != pickcancelled && onmap(pick.level, pick.row, pick.col)) {
        const mapcell& c = cellat(gs, pick.level, pick.row, pick.col);
        showcellinfo(c.terrain, c.metal);
    }
}
