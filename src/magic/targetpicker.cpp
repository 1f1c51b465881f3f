/*
 * Lets the player point at a map cell, scrolling and changing levels while he chooses. runpick is
 * the outer loop and hands control to an inner loop while the mouse is over the map window or a
 * side view; each of them reads the mouse and keys itself. They report through p.result.level,
 * which holds pickrunning, pickcancelled or the level of the chosen cell, and p.key can carry a
 * dig key out. inittargetpicker has to run first, as the loops use its game state and mouse
 * unchecked.
 */
#include "magic/targetpicker.h"

#include <algorithm>

#include "magic/magicseams.h"
#include "magic/refusals.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/sound.h"
#include "platform/warnbox.h"
#include "rules/mapkeys.h"
#include "toolkit/fdgload.h"
#include "toolkit/loopmouse.h"
#include "toolkit/runloop.h"
#include "world/gamestate.h"

namespace {

constexpr uint8_t esc = 27;

// Strict bounds keep the cell sums within the ten visible columns and rows: x 11 gives column 0
// and x 369 gives column 9. The exit test in pickinview is the exact complement, so the two loops
// agree on who owns the mouse.
bool inmapwindow(const mousestate& m) { return m.x > 10 && m.x < 370 && m.y > 10 && m.y < 370; }
bool inpromptarea(const mousestate& m) { return m.x > 0 && m.x < 384 && m.y > 384 && m.y < 458; }
bool inviewband(const mousestate& m) { return m.x > 480 && m.x < 630; }
bool inmiddleview(const mousestate& m) { return inviewband(m) && m.y > 165 && m.y < 315; }
bool inupperview(const mousestate& m) { return inviewband(m) && m.y > 7 && m.y < 157; }
bool inlowerview(const mousestate& m) { return inviewband(m) && m.y > 323 && m.y < 473; }

bool iscancelkey(uint8_t k) { return k == esc || k == 'c' || k == 'C'; }
bool isdigkey(uint8_t k) { return (k >= '0' && k <= '9') || k == 'u' || k == 'd'; }
// In this mode 'u' and 'd' are dig keys, which leaves '-' and '+' for changing the level.
bool digmode(const targetpicker& p) { return p.gs->orderpanelclosed == 0; }

// The idle work of every pass of the picker's loops, and the mouse read.
void pickidle(targetpicker& p) {
    machine::idle();
    trackmouse();
    idlepass();
    snapmouse(*p.mouse);
}

// Returns with the mouse state at the moment of release, so a caller that needs the place of the
// press must save it first.
void waitbuttonup(targetpicker& p) {
    while (p.mouse->left) {
        machine::idle();
        trackmouse();
        idlepass();
        snapmouse(*p.mouse);
    }
}

// A waiting key in one of the inner loops. True when it ended the pick.
bool innerkey(targetpicker& p, bool needgroup) {
    if (!keywaiting()) return false;
    uint8_t k = getkey();
    if (iscancelkey(k)) {
        p.result.level = pickcancelled;
        p.key = 'c';
        return true;
    }
    // A dig key ends the pick only if the ground allows it; after a refusal the key is used up and
    // the pick goes on.
    if (digmode(p) && isdigkey(k)) {
        if (needgroup && !p.gs->selgroup) return false;
        if (checkdigkey(p, k)) {
            // The level says cancelled, but p.key holds the dig key instead of 'c', which lets the
            // caller tell a dig order from a plain cancel.
            p.result.level = pickcancelled;
            p.key = k;
            return true;
        }
        return false;
    }
    pickerkey(p, k);
    return p.result.level == pickcancelled;
}

int viewclamp(int v) { return std::clamp(v, 0, 65); }

// The side views: a click moves the view there, one level up or down.
void scrollbysideview(targetpicker& p, int top, int step) {
    gamestate& gs = *p.gs;
    const mousestate& m = *p.mouse;
    while (inviewband(m) && m.y > top && m.y < top + 150) {
        pickidle(p);
        if (innerkey(p, false)) return;
        if (!m.left) continue;
        // The press decides where the view goes; the release only confirms it, and letting go
        // outside this side view drops the click.
        int px = m.x, py = m.y;
        waitbuttonup(p);
        if (m.x < 480 || m.x > 630 || m.y < top || m.y > top + 150) continue;
        int level = gs.viewlevel + step;
        // There is no level above 0 or below 4, so the click does nothing there.
        if (level < 0 || level > 4) continue;
        // Two pixels stand for one cell, and the 5 centres the view on the click: x 560 gives 80 /
        // 2 - 5 = column 35.
        gs.viewcol = int16_t(viewclamp((px - 480) / 2 - 5));
        gs.viewrow = int16_t(viewclamp((py - top) / 2 - 5));
        shellcall::setviewlevel(gs, level);
    }
}

}  // namespace

void inittargetpicker(targetpicker& p, gamestate* gs, mousestate* mouse) {
    makepromptpanel(p.prompt);
    p.gs = gs;
    p.mouse = mouse;
    p.key = 'c';
    p.result = pickcell{};
}

void runpick(targetpicker& p) {
    gamestate& gs = *p.gs;
    const mousestate& m = *p.mouse;
    // Has to be set before the loop, because any other value left from an earlier pick would end
    // this one at the first return from pickinview.
    p.result.level = pickrunning;
    for (;;) {
        pickidle(p);
        if (!inmapwindow(m)) showpointer();
        else if (gs.selgroup) showwaitcursor(1);
        if (inpromptarea(m) && runpromptpanel(p.prompt) == 0) {
            p.result.level = pickcancelled;
            return;
        }
        if (inmapwindow(m)) {
            pickinview(p);
            // Still running means that the mouse merely left the map window; otherwise a cell was
            // chosen or the pick cancelled.
            if (p.result.level != pickrunning) return;
        }
        if (inmiddleview(m)) scrollbylevelview(p);
        else if (inupperview(m)) scrollbyupperview(p);
        else if (inlowerview(m)) scrollbylowerview(p);
        if (p.result.level == pickcancelled) return;
        if (keywaiting()) {
            uint8_t k = getkey();
            if (iscancelkey(k)) {
                p.result.level = pickcancelled;
                return;
            }
            if (digmode(p) && isdigkey(k)) {
                if (checkdigkey(p, k)) {
                    p.result.level = pickcancelled;
                    p.key = k;
                    return;
                }
            } else {
                pickerkey(p, k);
                if (p.result.level == pickcancelled) return;
            }
        }
        // Edge scrolling happens only in this outer loop, as the inner ones keep control while the
        // mouse is inside their areas.
        edgestep e = edgescrollat(m.x, m.y);
        if (e.dx || e.dy) shellcall::edgescrollview(gs, e.dx, e.dy);
    }
}

void pickinview(targetpicker& p) {
    gamestate& gs = *p.gs;
    const mousestate& m = *p.mouse;
    for (;;) {
        pickidle(p);
        if (m.x <= 10 || m.x >= 370 || m.y <= 10 || m.y >= 370) {
            p.result.level = pickrunning;
            return;
        }
        if (keywaiting()) {
            if (innerkey(p, true)) return;
            continue;
        }
        if (!m.left) continue;
        // The window's cell plus the view origin: x 130 with origin 20 gives 120 / 36 = 3, so map
        // column 23.
        int col = (m.x - 10) / 36 + gs.viewcol;
        int row = (m.y - 10) / 36 + gs.viewrow;
        p.result.level = gs.viewlevel;
        p.result.row = int16_t(row);
        p.result.col = int16_t(col);
        waitbuttonup(p);
        // A cell counts only when the button is released on the cell where it was pressed.
        // Otherwise the level written above is taken back and picking continues.
        if ((m.x - 10) / 36 + gs.viewcol == col && (m.y - 10) / 36 + gs.viewrow == row) return;
        p.result.level = pickrunning;
    }
}

void scrollbylevelview(targetpicker& p) {
    gamestate& gs = *p.gs;
    const mousestate& m = *p.mouse;
    int lastx = -1, lasty = -1;
    while (inmiddleview(m)) {
        pickidle(p);
        if (innerkey(p, false)) return;
        // The view follows the mouse while the button is held. The last position is remembered so
        // that a resting mouse causes no redraw; -1 lets the first press through.
        if (m.left && (m.x != lastx || m.y != lasty) && m.x >= 480 && m.x <= 630 && m.y > 164 && m.y < 316) {
            lastx = m.x, lasty = m.y;
            // At x 629 the sum is 74 - 5 = 69, which the clamp holds to 65.
            gs.viewcol = int16_t(viewclamp((m.x - 480) / 2 - 5));
            gs.viewrow = int16_t(viewclamp((m.y - 165) / 2 - 5));
            shellcall::drawterrain(gs);
            shellcall::drawunits(gs);
            shellcall::drawviewframe(gs, gs.viewcol, gs.viewrow);
        }
    }
}

void scrollbyupperview(targetpicker& p) { scrollbysideview(p, 7, -1); }
void scrollbylowerview(targetpicker& p) { scrollbysideview(p, 323, 1); }

void pickerkey(targetpicker& p, uint8_t key) {
    gamestate& gs = *p.gs;
    // The ground is not tested here, which is why innerkey and runpick send dig keys through
    // checkdigkey before they get this far.
    if (digmode(p) && isdigkey(key)) {
        p.result.level = pickcancelled;
        p.key = key;
        return;
    }
    if (key == 'u' || key == '-') {
        if (gs.viewlevel > 0) shellcall::setviewlevel(gs, gs.viewlevel - 1);
        return;
    }
    if (key == 'd' || key == '+') {
        if (gs.viewlevel < 4) shellcall::setviewlevel(gs, gs.viewlevel + 1);
        return;
    }
    // The picker's own scroll hook (the rules' view keys scroll without a
    // slide), with the rules' key table.
    int dx = 0, dy = 0;
    if (viewscrollfor(key, dx, dy)) shellcall::scrollview(gs, dx, dy);
}

// Null means that the dig is allowed. The step is taken on copies and checked against the map
// before the cell is read.
const char* digkeyrefusal(gamestate& gs, int level, int row, int col, uint8_t key) {
    int l = level, r = row, c = col;
    stepby(char(key), l, r, c);
    if (!onmap(l, r, c)) return refusal::digoffmap;
    int16_t t = cellat(gs, l, r, c).terrain;
    // Vertical and level digs have different rules: terrain 12 passes for 'u' but is refused as
    // open for a digit, while 950 is refused for both with different messages.
    if (key == 'u' || key == 'd') return t < 14 ? nullptr : refusal::dighole;
    bool open = t == 1 || t == 11 || t == 12 || t == 13 || t == 23 || t == 24 || t == 25 || t >= 900;
    return open ? refusal::digopen : nullptr;
}

// Returns 1 when the selected group can dig that way. The test starts from the group's own cell
// and level, whatever level is on view. Without a group the answer is 0 with no message.
int checkdigkey(targetpicker& p, uint8_t key) {
    gamestate& gs = *p.gs;
    const unitgroup* g = gs.selgroup;
    if (!g) return 0;
    const char* refusal = digkeyrefusal(gs, g->level, g->row, g->col, key);
    if (!refusal) return 1;
    playsfx(2);
    warnbox(refusal);
    return 0;
}

// Keeps the prompt on screen for as long as the object lives, so the picker must outlive it. The
// texts are set once the panel is loaded and shown.
promptscope::promptscope(targetpicker& picker, const char* l1, const char* l2, const char* l3) : p(picker) {
    loadfdg(p.prompt);
    showdialog(p.prompt);
    setprompttext(p.prompt, l1, l2, l3);
}

// Runs however the scope is left, so an early return also takes the prompt down.
promptscope::~promptscope() {
    hidedialog(p.prompt);
    closedialog(p.prompt);
}
