/*
 * Fills the rules' table of screen hooks, through which they redraw, open panels and ask
 * questions. installrulesscreen is the entry and also installs the replay's hooks, two of which go
 * into the map view's own table. Some hooks pass straight on to a drawing function, others first
 * check that a panel, buffer or dialog exists. The stack and order panel hooks look up
 * mapviewseams at the time of the call, so those entries may be filled later than this table.
 */
#include "shell/rulesscreen.h"

#include "platform/unitfigure.h"
#include "rules/replay.h"
#include "rules/rulesseams.h"
#include "shell/moveanim.h"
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

namespace {

// Unit drawing into the map-view buffer for the life of the object.
struct intoviewbuffer {
    // These initialisers read the globals before the constructor body changes them, and the
    // destructor puts them back however the scope is left. The users below test gs.viewbuf before
    // making one.
    uint8_t* oldbuf = drawbuf;
    int32_t oldw = drawwidth, oldh = drawheight;
    explicit intoviewbuffer(gamestate& gs) {
        drawbuf = gs.viewbuf.get();
        drawwidth = drawheight = viewbufsize;
    }
    ~intoviewbuffer() {
        drawbuf = oldbuf;
        drawwidth = oldw;
        drawheight = oldh;
    }
};

// The replay's pictures: its scrolls never slide, and every step is drawn
// afresh with the ghosts of where groups were last seen.
void installreplayscreen() {
    rulesseams.scrollview = [](gamestate& gs, int dx, int dy) {
        // Saved and restored, so that a replay scroll leaves the setting made through allowslides
        // as it was.
        const uint8_t keep = slideallowed;
        slideallowed = 0;
        scrollview(gs, dx, dy);
        slideallowed = keep;
    };
    rulesseams.allowslides = [](gamestate&, bool allowed) { slideallowed = allowed ? 1 : 0; };
    rulesseams.drawreplayview = [](gamestate& gs) {
        drawterrain(gs);
        // The sightings go in after the terrain and before the units, so a unit standing on the
        // same cell is drawn over the ghost.
        if (gs.viewbuf) {
            intoviewbuffer into(gs);
            drawsightings(gs);
        }
        drawunits(gs);
    };
    rulesseams.animstep = [](gamestate& gs, const uint8_t u[4], int race, uint8_t visibility, int col, int row,
                             char direction) {
        animstep(gs, u[0], u[1], u[2], u[3], col, row, direction, uint32_t(race), visibility);
    };
    rulesseams.drawghost = [](gamestate& gs, unitgroup& ghost, int race) {
        // A ghost on another level or outside the window is skipped, since nothing of it would
        // show.
        if (!gs.viewbuf || ghost.level != gs.viewlevel || !inwindow(gs, ghost.col, ghost.row)) return;
        {
            // The inner block ends the redirection before putwindow runs, which so finds the usual
            // drawing target again.
            intoviewbuffer into(gs);
            drawgroup(ghost, bufferx(gs, ghost.col), buffery(gs, ghost.row), uint32_t(race));
        }
        putwindow(gs);
    };
    mapviewseams.replaycell = [](gamestate& gs, int& col, int& row) { return replaycell(gs, col, row); };
    mapviewseams.drawsightings = [](gamestate& gs, int col0, int col1, int row0, int row1, int origincol,
                                    int originrow) {
        drawsightingsat(gs, col0, col1, row0, row1, origincol, originrow);
    };
}

}  // namespace

bool askgamequestion(gamestate& gs, int n) {
    if (!gs.question) return true;
    questiondlg& q = *gs.question;
    q.question = uint8_t(n);
    opendialog(q);
    // Only the answer 1 is a yes; whatever else the dialog returns counts as no.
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
        // The frame comes last, or the freshly drawn minimap would cover it.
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
    installreplayscreen();
}
