// The small dialogs of the toolkit: the game state's yes/no question
// (dlgs\conf.fdg, four fixed questions), the yes/no dialog with two lines
// of the caller's (dlgs\conf.fdg), and the prompt panel with up to three
// lines and a Cancel button (dlgs\cancel.fdg). Text label 0 holds the text;
// button 1 answers yes (Cancel), button 2 no.
#pragma once

#include <cstdint>

#include "toolkit/dialog.h"

struct questiondlg : dialog {
    uint8_t question = 0;  // 0-3
};
struct yesnodlg : dialog {};
struct promptpanel : dialog {};

constexpr int questioncount = 4;
extern const char* const questiontexts[questioncount];
constexpr int32_t labelstep = 14;  // pixels between the lines of a label

void makequestiondlg(questiondlg& d);
void makeyesnodlg(yesnodlg& d);
void makepromptpanel(promptpanel& d);
void initquestiondlg(questiondlg& d, const char* layoutname, mousestate* mouse);
void inityesnodlg(yesnodlg& d, const char* layoutname, mousestate* mouse);
void initpromptpanel(promptpanel& d, const char* layoutname, mousestate* mouse);
void freequestiondlg(questiondlg& d);
void freeyesnodlg(yesnodlg& d);
void freepromptpanel(promptpanel& d);
void resetyesnodlg(yesnodlg& d);
void resetpromptpanel(promptpanel& d);

// 1 yes, 0 no; the dialog loaded and shown.
int32_t runquestiondlg(questiondlg& d);
int32_t handlequestiondlg(dialog& d, uint8_t key);
int32_t runyesnodlg(yesnodlg& d, const char* line1, const char* line2);
int32_t handleyesnodlg(dialog& d, uint8_t key);

void setprompttext(promptpanel& d, const char* line1, const char* line2, const char* line3);
// 0 when Cancel was clicked; 1 when the pointer left the panel or a key waits.
int32_t runpromptpanel(promptpanel& d);
int32_t handlepromptpanel(dialog& d);

// The whole yes/no question over whatever is on the screen: dlgs\conf.fdg
// opened, asked with the two lines, closed again with the screen as it was.
// 1 yes, 0 no.
int32_t askyesno(mousestate& mouse, const char* line1, const char* line2);
