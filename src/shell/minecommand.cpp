/*
 * Carries one mine order from the prompt to the redrawn map. minecommand drops the group
 * selection, counts the free workers once and passes the number to pickmines, which asks for cells
 * until one is accepted, the pick ends or the workers do not suffice. Whatever the outcome, the
 * workforce and screen are then refreshed.
 */
#include "shell/minecommand.h"

#include "magic/targetpicker.h"
#include "platform/sound.h"
#include "platform/warnbox.h"
#include "rules/minecommand.h"
#include "rules/orders.h"
#include "rules/workforce.h"
#include "shell/gameframe.h"
#include "shell/infopanel.h"
#include "shell/mapunits.h"
#include "shell/mapview.h"

namespace {

// The picker's keys scroll and change the level while mines are picked.
struct viewkeysmode {
    gamestate& gs;
    uint8_t kept;
    explicit viewkeysmode(gamestate& g) : gs(g), kept(g.orderpanelclosed) { gs.orderpanelclosed = 1; }
    // Runs on each way out of pickmines and puts back the earlier value, which need not be 0.
    ~viewkeysmode() { gs.orderpanelclosed = kept; }
};

}  // namespace

void pickmines(targetpicker& picker, int32_t freeworkers) {
    gamestate& gs = *picker.gs;
    viewkeysmode keys(gs);
    for (;;) {
        runpick(picker);
        if (picker.result.level == pickcancelled || picker.result.level == pickrunning) return;
        const minechoice c = choosemine(gs, picker.result.level, picker.result.row, picker.result.col, freeworkers);
        if (const char* why = minerefusal(c)) {
            playsfx(2);
            warnbox(why);
            // This refusal ends the command, while the others ask for another cell.
            if (c == minechoice::toomany) return;
            continue;
        }
        if (c == minechoice::started) playsfx(31);
        return;
    }
}

void minecommand(gameframe& fr) {
    gamestate& gs = fr.gs;
    deselectgroup(gs);
    const int32_t free = freeworkers(gs);
    {
        // The inner block ends the prompt's life before the redraws below.
        promptscope prompt(fr.picker, "Choose an unearthed mine within", "city control to mine or stop mining.",
                           "Use engineers for other mines.");
        pickmines(fr.picker, free);
    }
    computeworkforce(gs);
    if (gs.info) drawinfopanel(*gs.info);
    drawterrain(gs);
    drawunits(gs);
}
