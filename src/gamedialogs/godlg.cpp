/*
 * Runs the new-game options. rungodlg loads the stored defaults, shows them, and then turns keys
 * and button releases into commands for handlegodlg, whose result ends the loop once it is 0 or 1.
 * The choices stay in the godlg object for the caller, and starting also writes four of them back
 * as defaults. The toggles array records which button of each group is chosen, and both the
 * drawing and the pointer pass depend on it.
 */
#include "gamedialogs/godlg.h"

#include "gamedialogs/buttonpass.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/warnbox.h"
#include "toolkit/loopmouse.h"
#include "toolkit/runloop.h"
#include "toolkit/setlink.h"

const char* const difficultynames[7] = {"Cake Walk", "Very Easy", "Easy", "No Handicap", "Challenging", "Hard", "Very Hard"};
const char* const skillnames[7] = {"Smart", "", "Bright", "Normal", "Dim", "Slow", "Brain Dead"};

void makegodlg(godlg& g) { makedialog(g.base); }

void initgodlg(godlg& g, const char* layout, mousestate* mouse) {
    initdialog(g.base, layout, mouse);
}

void resetgodlg(godlg& g) { g.base.eventkind = 0; }

void choosecomputers(int16_t& humans, int16_t& computers, int chosen) {
    // Choosing 4 computers with 3 humans brings the humans down to 1; choosing 0 with 1 human
    // raises them to 2.
    computers = int16_t(chosen);
    while (humans + computers < 2) ++humans;
    while (humans + computers > 5) --humans;
}

void choosehumans(int16_t& humans, int16_t& computers, int chosen) {
    humans = int16_t(chosen);
    while (humans + computers < 2) ++computers;
    while (humans + computers > 5) --computers;
}

uint8_t skillup(uint8_t s) {
    int v = s + 1;
    // Going up from 0 passes over 1 to 2, as skilldown goes from 2 to 0, so neither function
    // returns 1.
    if (v == 1) v = 2;
    if (v > 6) v = 6;
    return uint8_t(v);
}

uint8_t skilldown(uint8_t s) {
    int v = s - 1;
    if (v == 1) v = 0;
    if (v < 0) v = 0;
    return uint8_t(v);
}

float goslider(const godlg& g, int n) {
    // A bar the layout lacks reads as 50, the middle of the range.
    if (n < 0 || size_t(n) >= g.base.bars.size()) return 50.0f;
    return g.base.bars[size_t(n)].value;
}

namespace {

void writenames(godlg& g) {
    // A number above 6 is shown under name 3, which keeps the index inside the seven names; the
    // stored value is not changed.
    if (g.base.labels.size() > 0) writelabel(g.base.labels[0], skillnames[g.skill <= 6 ? g.skill : 3]);
    if (g.base.labels.size() > 1) writelabel(g.base.labels[1], difficultynames[g.difficulty <= 6 ? g.difficulty : 3]);
}

void drawpanel(godlg& g) {
    int16_t image = g.slidersactive ? g.panelactive : g.panelinactive;
    if (image < 0 || g.base.labels.empty()) return;
    const setlink& s = g.base.labels[0].set;
    if (!hassetimage(s, image)) return;
    putsetimagelifted(s, image);
    // The bars are drawn after the panel image because they lie on it; the inactive panel is shown
    // without them.
    if (g.slidersactive) {
        liftcursor();
        for (bar& b : g.base.bars) drawbar(b);
        dropcursor();
    }
}

// Moves the group's toggle to `chosen` (indices first..last) and redraws.
void pick(godlg& g, int first, int last, int chosen) {
    for (int i = first; i <= last; ++i) {
        bool on = i == chosen;
        // A button is raised only if it was the chosen one, which spares redrawing the whole
        // group.
        if (g.toggles[i] && !on) showbutton(g.base, i, false);
        g.toggles[i] = uint8_t(on);
    }
    showbutton(g.base, chosen, true);
}

}  // namespace

int32_t handlegodlg(godlg& g, uint8_t key) {
    dialog& d = g.base;
    // Keys take on the command of a button, S that of 18 and M or Esc that of 19, so both ways
    // share the code below. With key 0 the event left by the pointer pass counts.
    if (key == 's' || key == 'S') d.eventkind = eventbutton, d.command = 18;
    else if (key == 27 || key == 'm' || key == 'M') d.eventkind = eventbutton, d.command = 19;
    // List-box events (9 and 10) come from no control of ours: ignored.
    if (d.eventkind != eventbutton) return 5;
    int32_t c = d.command;
    switch (c) {
    case 1:
        g.generated = 1, g.variant = 0, g.slidersactive = 1;
        pick(g, 0, 2, 0);
        drawpanel(g);
        return 2;
    case 2: case 3:
        // A command is one more than its button's index: command 3 gives variant 1 and toggle 2.
        g.generated = 0, g.variant = uint8_t(c - 2), g.slidersactive = 0;
        pick(g, 0, 2, c - 1);
        drawpanel(g);
        return 2;
    case 4: g.skill = skillup(g.skill); writenames(g); return 5;
    case 5: g.skill = skilldown(g.skill); writenames(g); return 5;
    case 6: if (g.difficulty > 0) --g.difficulty; writenames(g); return 5;
    case 7: if (g.difficulty < 6) ++g.difficulty; writenames(g); return 5;
    default: break;
    }
    // Commands 8 to 12 choose 0 to 4 computers, 13 to 17 choose 1 to 5 humans. Command 8 with 1
    // human gives 0 computers and 2 humans, so toggles 7 and 13 go down. Both groups are updated
    // because either choice can move the other count.
    if (c >= 8 && c <= 17) {
        int16_t h = g.humans, k = g.computers;
        if (c <= 12) choosecomputers(h, k, c - 8);
        else choosehumans(h, k, c - 12);
        g.humans = h, g.computers = k;
        pick(g, 7, 11, 7 + k);
        pick(g, 12, 16, 11 + h);
        return 2;
    }
    if (c == 18) {
        godefaults s{g.difficulty, g.skill, g.humans, g.computers};
        // A file that cannot be written is told; the game is set up anyway.
        std::string why;
        if (writegodefaults(s, godefaultsname, &why) < 0)
            warnbox(("Defaults not saved: " + why).c_str());
        return 0;
    }
    if (c == 19) return 1;
    return 5;
}

void draggodlgslider(godlg& g, int n) {
    if (n < 0 || size_t(n) >= g.base.bars.size() || !g.base.mouse) return;
    bar& b = g.base.bars[size_t(n)];
    float x = float(g.base.mouse->x);
    if (x > float(b.x1)) x = float(b.x1);
    if (x < float(b.x0)) x = float(b.x0);
    // The loop calls this on each pass while the button is held, so a pointer that has not moved
    // the end causes no redraw.
    if (x == b.end) return;
    b.end = x;
    b.length = b.end - float(b.x0);
    syncretrace();
    readbar(b);
    liftcursor();
    drawbar(b);
    dropcursor();
}

int32_t rungodlg(godlg& g) {
    dialog& d = g.base;
    int32_t result = 2;
    d.eventkind = eventnone;
    g.extracities = 1;
    // The world choice is not taken from the stored defaults: each run opens on the generated
    // world with toggle 0 down. The counts, skill and difficulty set next are replaced by
    // readgodefaults below.
    g.generated = 1, g.variant = 0, g.slidersactive = 1;
    g.humans = 1, g.computers = 4, g.difficulty = 3, g.skill = 3;
    // The slider panel's two images stand at the first label's image; the
    // labels' own backgrounds follow them. The layout is fresh each time.
    if (!d.labels.empty() && d.labels[0].backimage >= 0) {
        g.panelactive = d.labels[0].backimage;
        g.panelinactive = int16_t(g.panelactive + 1);
        // If the first label has image 4, the panel uses 4 and 5 and the label's own background
        // becomes 6.
        for (textlabel& l : d.labels) l.backimage = int16_t(l.backimage + 2);
    }
    // Our layout's one list box only carries the label backgrounds' images.
    d.listboxes.clear();
    drawpanel(g);
    for (uint8_t& t : g.toggles) t = 0;
    godefaults s = readgodefaults();
    g.difficulty = uint8_t(s.difficulty), g.skill = uint8_t(s.skill);
    g.humans = int16_t(s.humans), g.computers = int16_t(s.computers);
    // One button goes down in each group: 4 computers and 1 human give toggles 11 and 12, and 0 is
    // the generated world.
    for (int i : {7 + g.computers, 11 + g.humans, 0}) {
        g.toggles[i] = 1;
        showbutton(d, i, true);
    }
    writenames(g);
    endhiddenifopen();
    buttonarms arms;
    // Buttons 0-2 and 7-16 belong to the choice groups and can stay down; the skill and difficulty
    // steps, start and cancel spring back.
    auto sticky = [&](int i) { return i <= 2 || (i >= 7 && i <= 16); };
    while (result > 1) {
        uint8_t key = 0;
        if (keywaiting()) {
            uint8_t k = getkey();
            // Other keys are taken from the queue and dropped.
            if (k == 's' || k == 'S' || k == 'm' || k == 'M' || k == 27) key = k;
        }
        if (key) {
            result = handlegodlg(g, key);
            continue;
        }
        trackmouse();
        if (d.mouse) snapmouse(*d.mouse);
        if (dialogidle.music) dialogidle.music();
        d.eventkind = eventnone;
        // A released group button stays down because it is about to be picked. One the pointer
        // merely slid off stays down only if it was already the chosen one.
        buttonpass(d, arms, [&](int i, bool released) { return released ? sticky(i) : sticky(i) && g.toggles[i]; });
        if (d.eventkind == eventnone) {
            otherpass(d, false);
            if (d.eventkind == eventpicture) d.eventkind = eventnone;
        }
        if (g.slidersactive && d.mouse && d.mouse->left)
            for (size_t i = 0; i < d.bars.size(); ++i)
                if (hitbar(d.bars[i], d.mouse->x, d.mouse->y)) draggodlgslider(g, int(i));
        if (d.eventkind != eventnone) result = handlegodlg(g, 0);
        machine::idle();
    }
    return result;
}
