// The CD music panel (dlgs\cdpl.fdg): play, skip, pause, stop, eject, the
// play mode and a volume knob over the CD drive, with the time, the track
// and the drive's state in four labels. There is one panel, cdplayer,
// built before main runs; its state is the background music's too
// (toolkit/music.h).
//
// The layout's controls: buttons with ids 1-10 in file order (1 play,
// 2 previous, 3 back, 4 forward, 5 next, 6 pause, 7 stop, 8 tray, 9 mode,
// 10 the knob); labels 0 time, 1 play mode, 2 track, 3 status.
#pragma once

#include <cstdint>

#include "toolkit/dialog.h"

// The drive's state as the panel keeps it.
enum : int32_t { cdsdooropen = 1, cdsplaying = 2, cdsstopped = 3, cdspaused = 4, cdsnodisc = 6 };
// Play modes: what follows the end of a track.
enum : int32_t { playnormal = 0, playrandom = 1, playrepeat = 2 };

// Button ids of the layout.
enum : int32_t {
    cdbtnplay = 1, cdbtnprevious, cdbtnback, cdbtnforward, cdbtnnext,
    cdbtnpause, cdbtnstop, cdbtntray, cdbtnmode, cdbtnknob,
};

constexpr int32_t cdskipsectors = 350;  // back and forward: about 4.7 s

struct cdpanel : dialog {
    int32_t playmode = playnormal;
    uint8_t qblock[11] = {};   // the Q channel as cdqchannel fills it
    uint8_t volume = 0;        // of all four outputs
    uint8_t buttonon[15] = {}; // 1 when the button can be used
    uint8_t held = 0;          // a repeating button is held
    int32_t repeattimer = -1;  // 2 ticks: the repeat of held buttons
    int32_t cdpresent = 0;     // the CD-ROM extensions answered
    int32_t currenttrack = 4;
    int32_t cdstate = 0;
    int32_t lastseconds = 100; // the time display's seconds, while the panel runs
    mousestate ownmouse;       // read into until main hands its record over

    cdpanel();
    ~cdpanel();
};

// The one panel, constructed by static initialisation and destroyed at exit.
extern cdpanel cdplayer;

void makecdpanel(cdpanel& p);
void freecdpanel(cdpanel& p);

// Sets the panel and the drive up; the drive letter ('A' + cddrive), or 0
// when there is no CD drive or no disc can be read.
int32_t initcdpanel(cdpanel& p, const char* layoutname, mousestate* mouse);
// Runs the loaded and shown panel until Esc.
void runcdpanel(cdpanel& p);
// The loop in two steps: making the shown panel ready (the knob's band, every
// button usable, the display, the knob's cap), then one pass; the pass
// answers 0 when Esc was pressed.
void readycdpanel(cdpanel& p);
int32_t cdpanelpass(cdpanel& p);
// The whole opening from a loop (Tab): load, show, run, hide and close.
void opencdpanel(cdpanel& p);
// Carries out the button in command (event kind 1 only); returns 1.
int32_t handlecdpanel(cdpanel& p);
// Reads the drive's state and redraws the display.
void refreshcdpanel(cdpanel& p);
// Writes the four labels from the panel's state.
void showcdstatus(cdpanel& p);

// The knob: y1 is its active top (the file's top + 5), y2 its bottom. The
// volume for a pointer row strictly inside, and the row the cap's top is
// drawn at for a volume.
int32_t knobvolume(int32_t pointery, int32_t y1, int32_t y2);
int32_t knobcaprow(uint8_t volume, int32_t y1, int32_t y2);
// The knob's travel y2 - y1 - 1 must be 1-255 (the volume is a byte).
bool knobtravelok(int32_t y1, int32_t y2);
