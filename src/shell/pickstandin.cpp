/*
 * Lets the player point at a map cell or give a dig direction, and turns a dig target into a
 * straight string of orders. runpick is the input loop both pickers share; they differ in whether
 * it takes dig keys and in the test a clicked cell must pass. A refused click keeps the loop
 * going, while cancelling returns the default pick. The loop polls the prompt's controls, so
 * showprompt belongs before a pick and hideprompt after it.
 */
#include "shell/pickstandin.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/sound.h"
#include "platform/warnbox.h"
#include "shell/maploops.h"
#include "toolkit/fdgload.h"
#include "toolkit/loopmouse.h"
#include "toolkit/runloop.h"
#include "world/gamestate.h"

namespace {

// '5' is left out because it is the middle of the keypad and names no direction.
bool digdirection(uint8_t k) { return (k >= '1' && k <= '9' && k != '5') || k == 'u' || k == 'd'; }

// Half-open bounds: pixels 10 to 369 count in both directions.
bool inwindow(const mousestate& m) { return m.x >= 10 && m.x < 370 && m.y >= 10 && m.y < 370; }

// Keys follow the keypad, so 7, 8 and 9 lead one row up. 'u' and 'd' change neither row nor
// column, and without a selected group nothing is refused.
bool offmap(const gamestate& gs, uint8_t key) {
    const unitgroup* g = gs.selgroup;
    if (!g) return false;
    int dr = 0, dc = 0;
    if (key == '7' || key == '8' || key == '9') dr = -1;
    if (key == '1' || key == '2' || key == '3') dr = 1;
    if (key == '7' || key == '4' || key == '1') dc = -1;
    if (key == '9' || key == '6' || key == '3') dc = 1;
    return !onmap(g->level, g->row + dr, g->col + dc);
}

template <class accept>
standinpick runpick(gamestate& gs, mousestate& m, promptpanel& prompt, bool dig, accept ok) {
    standinpick out;
    for (;;) {
        idlepass();
        if (keywaiting()) {
            uint8_t k = getkey();
            if (k == 27 || k == 'c' || k == 'C') return out;
            if (dig && digdirection(k)) {
                if (offmap(gs, k)) {
                    playsfx(2);
                    warnbox("Cannot dig off map");
                    continue;
                }
                // The level stays 10 here, so a caller tells a dig key from a cancel by key, which
                // is 'c' after a cancel.
                out.key = k;
                return out;
            }
        }
        trackmouse();
        snapmouse(m);
        // Cleared on each pass, so that a press already looked at is not taken for a new one.
        prompt.eventkind = eventnone;
        int32_t rightpress = 0;
        pollcontrols(prompt, rightpress);
        if (prompt.eventkind == eventbutton && prompt.command == 1) return out;
        if (m.left && inwindow(m)) {
            int col = 0, row = 0;
            windowcell(gs, m.x, m.y, col, row);
            // The cell comes from where the button went down; waiting for the release keeps one
            // click from being tried again on the next pass.
            waitbuttonsup(m);
            if (ok(gs.viewlevel, row, col)) {
                out.level = gs.viewlevel, out.row = int16_t(row), out.col = int16_t(col);
                return out;
            }
        }
        machine::idle();
    }
}

}  // namespace

standinpick standinpickdigtarget(gamestate& gs, mousestate& m, promptpanel& prompt, int level) {
    return runpick(gs, m, prompt, true, [&](int l, int row, int col) {
        const unitgroup* g = gs.selgroup;
        // A target must lie on the asked level and must not be the group's own cell.
        if (l != level || (g && g->row == row && g->col == col)) {
            playsfx(2);
            return false;
        }
        return true;
    });
}

standinpick standinpickmappedcell(gamestate& gs, mousestate& m, promptpanel& prompt) {
    return runpick(gs, m, prompt, false, [&](int l, int row, int col) {
        const int p = gs.curplayer;
        // The player number is checked first because it indexes known.
        return p >= 0 && p < 5 && gs.map && gs.map[l][row][col].known[p] != 'n';
    });
}

void showprompt(promptpanel& prompt, const char* l1, const char* l2, const char* l3) {
    loadfdg(prompt);
    showdialog(prompt);
    setprompttext(prompt, l1, l2, l3);
}

void hideprompt(promptpanel& prompt) {
    hidedialog(prompt);
    closedialog(prompt);
}

int standinplotdigorder(gamestate& gs, unitgroup& g, int trow, int tcol) {
    if (trow < 0 || trow >= maprows || tcol < 0 || tcol >= mapcols) return 0;
    clearorders(g);
    int row = g.row, col = g.col;
    // Two characters per step, and a diagonal step closes both distances at once. From row 10,
    // column 10 to row 7, column 12 the larger distance is 3, so n is 6 and the string becomes
    // x9x9x8e.
    const int n = 2 * std::max(std::abs(trow - row), std::abs(tcol - col));
    std::string s;
    while (int(s.size()) < n) {
        char d = col < tcol && row > trow   ? '9'
                 : col > tcol && row > trow ? '7'
                 : col < tcol && row < trow ? '3'
                 : row < trow && col > tcol ? '1'
                 : col < tcol               ? '6'
                 : row < trow               ? '2'
                 : col > tcol               ? '4'
                                            : '8';
        s += 'x';
        s += d;
        if (d == '7' || d == '8' || d == '9') --row;
        if (d == '1' || d == '2' || d == '3') ++row;
        if (d == '7' || d == '4' || d == '1') --col;
        if (d == '9' || d == '6' || d == '3') ++col;
    }
    s += 'e';
    setorders(g, s.c_str(), int(s.size()));
    // The closing 'e' is stored but not counted.
    g.orderlength = uint8_t(std::min(n, 255));
    // On the target already, the string is just "e" and has no first direction to read.
    if (n == 0 || !gs.map) return 0;
    int r1 = g.row, c1 = g.col;
    const char first = s[1];
    if (first == '7' || first == '8' || first == '9') --r1;
    if (first == '1' || first == '2' || first == '3') ++r1;
    if (first == '7' || first == '4' || first == '1') --c1;
    if (first == '9' || first == '6' || first == '3') ++c1;
    if (!onmap(g.level, r1, c1)) return 1;
    const int16_t t = gs.map[g.level][r1][c1].terrain;
    // The orders are set by now; the result only tells about the first square.
    return (t >= 900 || t == 1 || (t >= 11 && t <= 13) || (t >= 23 && t <= 25)) ? 0 : 1;
}
