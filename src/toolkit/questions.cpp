/*
 * Puts short questions to the player in small dialogs and turns the answer into a number: 1 for
 * yes, 0 for no, and 5 while nothing is decided. Both yes/no dialogs write their text into label 0
 * and then share askloop, which feeds keys and control events to handlequestiondlg until it
 * returns something other than 5. The prompt panel has its own loop, which also ends when the
 * pointer leaves the panel or a key waits. The run functions expect a dialog that is already
 * initialised and opened; askyesno shows the full order of calls.
 */
#include "toolkit/questions.h"

#include <string>

#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "toolkit/fdgload.h"
#include "toolkit/loopmouse.h"
#include "toolkit/runloop.h"

const char* const questiontexts[questioncount] = {
    "\nDo you wish to attack?",
    "Not enough production\nto support all mines\nRemove this mine?",
    "The AI wishes to surrender.\nAccept?",
    "You won't have enough\nbronze for an engineer.\nBuild unit anyway?",
};

void makequestiondlg(questiondlg& d) {
    makedialog(d);
    d.question = 0;
}
void makeyesnodlg(yesnodlg& d) { makedialog(d); }
void makepromptpanel(promptpanel& d) { makedialog(d); }

namespace {

bool answerkey(uint8_t k) { return k == 'y' || k == 'Y' || k == 'n' || k == 'N'; }

void writelabel0(dialog& d, const char* text) {
    if (!d.labels.empty()) writelabellines(d.labels[0], text, labelstep);
}

// The loop of both yes/no classes; idle is the class's idle work.
int32_t askloop(dialog& d, void (*idle)(const dialog&)) {
    // Lives across the passes, because a right press on a picture and its release are seen in
    // different passes: pollcontrols sets it and eventforhandler clears it.
    int32_t rightpress = 0;
    d.eventkind = 0;
    endhiddenifopen();  // opened inside a hidden redraw: show it now
    for (;;) {
        if (keywaiting()) {
            // The key is taken whatever it is, so a key that is no answer is dropped here and
            // cannot block the keyboard queue.
            uint8_t key = getkey();
            machine::journal("question took a key");
            if (answerkey(key)) {
                int32_t r = handlequestiondlg(d, key);
                if (r != 5) return r;
            }
        }
        trackmouse();
        if (d.mouse) snapmouse(*d.mouse);
        if (idle) idle(d);
        pollcontrols(d, rightpress);
        if (eventforhandler(d, rightpress)) {
            int32_t r = handlequestiondlg(d, 0);
            if (r != 5) return r;
        }
        machine::idle();
    }
}

void questionidle(const dialog& d) {
    // The cast holds because only runquestiondlg passes this function to askloop, and it always
    // hands over a questiondlg.
    if (static_cast<const questiondlg&>(d).question == 1) {
        // The mine in question keeps blinking on the map.
        syncretrace();
        if (dialogidle.markcycle) dialogidle.markcycle();
    } else if (dialogidle.anims) {
        dialogidle.anims();
    }
    if (dialogidle.music) dialogidle.music();
    ambientpass();
}

}  // namespace

void initquestiondlg(questiondlg& d, const char* layoutname, mousestate* mouse) { initdialog(d, layoutname, mouse); }
void inityesnodlg(yesnodlg& d, const char* layoutname, mousestate* mouse) { initdialog(d, layoutname, mouse); }
void initpromptpanel(promptpanel& d, const char* layoutname, mousestate* mouse) { initdialog(d, layoutname, mouse); }
void freequestiondlg(questiondlg& d) { freedialog(d); }
void freeyesnodlg(yesnodlg& d) { freedialog(d); }
void freepromptpanel(promptpanel& d) { freedialog(d); }
void resetyesnodlg(yesnodlg& d) { d.eventkind = 0; }
void resetpromptpanel(promptpanel& d) { d.eventkind = 0; }

int32_t handlequestiondlg(dialog& d, uint8_t key) {
    // A key is turned into a click on the matching button, so both share the test below: 'n' sets
    // command 2 and returns 0, just as button 2 does.
    if (key != 0) {
        d.eventkind = eventbutton;
        if (key == 'y' || key == 'Y') d.command = 1;
        if (key == 'n' || key == 'N') d.command = 2;
    }
    if (d.eventkind == eventbutton) {
        if (d.command == 1) return 1;
        if (d.command == 2) return 0;
    }
    return 5;
}

int32_t handleyesnodlg(dialog& d, uint8_t key) { return handlequestiondlg(d, key); }

int32_t runquestiondlg(questiondlg& d) {
    d.eventkind = 0;
    // A number past the fixed texts leaves the label as it is, and the question is still asked.
    if (d.question < questioncount) writelabel0(d, questiontexts[d.question]);
    return askloop(d, questionidle);
}

int32_t runyesnodlg(yesnodlg& d, const char* line1, const char* line2) {
    // The leading newline leaves the label's first line blank, so line1 stands 14 pixels below the
    // label's top and line2 28. A null line becomes an empty one.
    std::string text = std::string("\n") + (line1 ? line1 : "") + "\n" + (line2 ? line2 : "");
    writelabel0(d, text.c_str());
    return askloop(d, nullptr);  // no idle work here
}

void setprompttext(promptpanel& d, const char* line1, const char* line2, const char* line3) {
    std::string text = std::string(line1 ? line1 : "") + "\n" + (line2 ? line2 : "") + "\n" + (line3 ? line3 : "");
    writelabel0(d, text.c_str());
}

int32_t handlepromptpanel(dialog& d) { return (d.eventkind == eventbutton && d.command == 1) ? 0 : 5; }

int32_t runpromptpanel(promptpanel& d) {
    d.eventkind = 0;
    int32_t rightpress = 0;
    // Without a mouse the panel cannot be left or clicked, so it ends at once with the result for
    // a pointer outside.
    if (!d.mouse) return 1;
    endhiddenifopen();
    const mousestate& m = *d.mouse;
    // The edges count as outside: with x 100 and width 50, only 101 to 149 keep the panel open. A
    // waiting key ends the loop but is not read here.
    while (d.x < m.x && m.x < d.x + d.width && d.y < m.y && m.y < d.y + d.height && !keywaiting()) {
        trackmouse();
        idlepass();
        snapmouse(*d.mouse);
        pollcontrols(d, rightpress);
        if (eventforhandler(d, rightpress) && handlepromptpanel(d) == 0) return 0;
        machine::idle();
    }
    return 1;
}

int32_t askyesno(mousestate& mouse, const char* line1, const char* line2) {
    yesnodlg d;
    makeyesnodlg(d);
    inityesnodlg(d, "dlgs\\conf.fdg", &mouse);
    opendialog(d);
    int32_t answer = runyesnodlg(d, line1, line2);
    // Closing comes after the answer is stored and before the dialog is freed, as it still works
    // on the dialog's data.
    closemodal(d);
    freeyesnodlg(d);
    return answer;
}
