/*
 * Turns mouse state into button events for dialogs that poll in a loop. The caller keeps one
 * buttonarms across passes, because a click counts only when a button armed in one pass is let go
 * over in a later one.
 */
#include "gamedialogs/buttonpass.h"

#include "toolkit/runloop.h"

int buttonpass(dialog& d, buttonarms& arms, const std::function<bool(int, bool)>& keep) {
    if (!d.mouse) return -1;
    arms.armed.resize(d.buttons.size());
    const mousestate& m = *d.mouse;
    int released = -1;
    for (size_t i = 0; i < d.buttons.size(); ++i) {
        button& b = d.buttons[i];
        int idx = int(i);
        if (hitbutton(b, m.x, m.y)) {
            if (m.left && !arms.armed[i]) {
                arms.armed[i] = 1;
                if (!b.pressed) pressbutton(b);
            } else if (!m.left && arms.armed[i]) {
                arms.armed[i] = 0;
                // The rule is asked before the caller sees the event, so it must answer for the
                // state the click is about to bring.
                if (!keep(idx, true)) releasebutton(b);
                d.eventkind = eventbutton;
                d.command = b.id;
                released = idx;
            }
        } else if (arms.armed[i]) {
            arms.armed[i] = 0;
            if (!keep(idx, false)) releasebutton(b);
        }
    }
    return released;
}

void showbutton(dialog& d, int i, bool down) {
    if (i < 0 || size_t(i) >= d.buttons.size()) return;
    button& b = d.buttons[size_t(i)];
    if (down) pressbutton(b);
    else releasebutton(b);
}

void otherpass(dialog& d, bool bars) {
    // With the buttons swapped out, pollcontrols cannot handle them a second time; the same swaps
    // below put them back.
    std::vector<button> none;
    std::swap(none, d.buttons);
    std::vector<struct bar> nobars;
    if (!bars) std::swap(nobars, d.bars);
    int32_t rightpress = 0;
    int32_t kind = d.eventkind, command = d.command;
    pollcontrols(d, rightpress);
    // An event found by an earlier pass survives when this one finds none.
    if (d.eventkind == eventnone) d.eventkind = kind, d.command = command;
    std::swap(none, d.buttons);
    if (!bars) std::swap(nobars, d.bars);
}
