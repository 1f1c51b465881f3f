#include "shell/rulesscreen.h"

#include "rules/rulesseams.h"
#include "shell/cellanim.h"
#include "shell/infopanel.h"
#include "shell/mappictures.h"
#include "shell/mapunits.h"
#include "shell/mapview.h"
#include "shell/mapviewseams.h"
#include "shell/minimap.h"
#include "toolkit/questions.h"
#include "toolkit/runloop.h"
#include "world/gamestate.h"

bool askgamequestion(gamestate& gs, int n) {
    if (!gs.question) return true;
    questiondlg& q = *gs.question;
    q.question = uint8_t(n);
    opendialog(q);
    const int32_t answer = runquestiondlg(q);
    closemodal(q);
    return answer == 1;
}

void installrulesscreen() {
    rulesseams.drawinfopanel = [](gamestate& gs) {
        if (gs.info) drawinfopanel(*gs.info);
    };
    rulesseams.setviewlevel = [](gamestate& gs, int level) { setviewlevel(gs, level); };
    rulesseams.redrawview = [](gamestate& gs) {
        drawterrain(gs);
        drawunits(gs);
    };
    rulesseams.redrawminimaps = [](gamestate& gs) {
        drawlevelmaps(gs);
        drawminimap(gs);
        drawviewframe(gs, gs.viewcol, gs.viewrow);
    };
    rulesseams.drawcellmark = [](gamestate&, int x, int y) { drawcellmark(x, y); };
    rulesseams.askquestion = askgamequestion;
    rulesseams.showstackpanel = [](gamestate& gs, const char* layout) {
        if (mapviewseams.showstackpanel) mapviewseams.showstackpanel(gs, layout);
    };
    rulesseams.hidestackpanel = [](gamestate& gs) {
        if (mapviewseams.hidestackpanel) mapviewseams.hidestackpanel(gs);
    };
    rulesseams.hideorderpanel = [](gamestate& gs) {
        if (mapviewseams.hideorderpanel) mapviewseams.hideorderpanel(gs);
    };
    rulesseams.animcitysize = [](gamestate& gs, int col, int row, int from, int to) {
        animcitysize(gs, col, row, from, to);
    };
}
