/*
 * Turns panel buttons into CD drive commands and keeps the panel's picture of the drive in cdstate
 * and currenttrack. handlecdpanel passes the command to a small function that checks cdstate,
 * drives the disc and rewrites the labels through showcdstatus. refreshcdpanel goes the other way
 * and derives the state from what the drive reports. initcdpanel must run first, since it finds
 * the drive and sets cdpresent.
 */
#include "toolkit/cdpanel.h"

#include <cstdio>

#include "platform/cdaudio.h"
#include "toolkit/music.h"

cdpanel cdplayer;

cdpanel::cdpanel() { makecdpanel(*this); }
cdpanel::~cdpanel() { freecdpanel(*this); }

void makecdpanel(cdpanel& p) { makedialog(p); }
void freecdpanel(cdpanel& p) { freedialog(p); }

namespace {

constexpr uint32_t dooropenbit = 0x0001;
constexpr int labeltime = 0, labelmode = 1, labeltrack = 2, labelstatus = 3;

// Writes a label the layout has; a layout short of labels shows less.
void write(cdpanel& p, int i, const char* text) {
    if (i >= 0 && size_t(i) < p.labels.size()) writelabel(p.labels[size_t(i)], text);
}

bool doorordiscmissing(const cdpanel& p) { return p.cdstate == cdsdooropen || p.cdstate == cdsnodisc; }

// Plays the current track from its start; "playing" when the drive starts.
void playcurrent(cdpanel& p) {
    // If the drive does not start, cdstate keeps its former value.
    if (cdplaytrack(p.currenttrack)) p.cdstate = cdsplaying;
}

void previous(cdpanel& p) {
    if (doorordiscmissing(p)) return;
    // On the first track the number stays, so while playing the button starts that track again.
    // When the disc is not playing, only the number changes.
    if (p.currenttrack - 1 >= cdfirsttrack) --p.currenttrack;
    if (p.cdstate == cdsplaying) {
        cdstop();
        playcurrent(p);
    }
    showcdstatus(p);
}

void next(cdpanel& p) {
    if (doorordiscmissing(p)) return;
    if (p.currenttrack + 1 <= cdlasttrack) ++p.currenttrack;
    if (p.cdstate == cdsplaying) {
        cdstop();
        playcurrent(p);
    }
    showcdstatus(p);
}

void back(cdpanel& p) {
    if (p.cdstate != cdsplaying) return;
    int32_t at = cdheadpos();
    if (at <= cdskipsectors) {
        cdplay(at, cdplayend);
    } else if (at - cdskipsectors > cdtrackstart) {
        cdstop();
        cdplay(at - cdskipsectors, cdplayend);
    } else if (p.currenttrack != cdfirsttrack) {
        previous(p);
    }
}

void forward(cdpanel& p) {
    if (p.cdstate != cdsplaying) return;
    int32_t at = cdheadpos();
    // A jump that would reach cdplayend goes to the next track, or does nothing on the last one.
    if (at + cdskipsectors < cdplayend) {
        cdstop();
        cdplay(at + cdskipsectors, cdplayend);
    } else if (p.currenttrack != cdlasttrack) {
        next(p);
    }
}

void pause(cdpanel& p) {
    // Pausing is a plain cdstop, and cdspaused is what remembers that cdresume may continue from
    // there.
    if (p.cdstate == cdspaused) {
        cdresume();
        p.cdstate = cdsplaying;
    } else if (p.cdstate == cdsplaying) {
        cdstop();
        p.cdstate = cdspaused;
    }
    showcdstatus(p);
}

void stop(cdpanel& p) {
    if (p.cdstate != cdsplaying) return;
    cdstop();
    p.cdstate = cdsstopped;
    p.currenttrack = cdfirsttrack;
    cdtrackinfo(p.currenttrack);
    showcdstatus(p);
}

void tray(cdpanel& p) {
    if (p.cdstate == cdsplaying) cdstop();
    if (p.cdstate == cdsdooropen) {
        cdtray(5);
        // The state changes only after the drive has been asked again: if the door bit did not
        // follow the command, cdstate stays as it was.
        cdstatus();
        if (!(cddevstatus & dooropenbit)) {
            if (cdreaddisc()) {
                cdmusicok = 1;
                p.cdstate = cdsstopped;
            } else {
                p.cdstate = cdsnodisc;
            }
        }
        refreshcdpanel(p);
    } else {
        cdtray(0);
        cdstatus();
        if (cddevstatus & dooropenbit) {
            p.cdstate = cdsdooropen;
            cdmusicok = 0;
            showcdstatus(p);
        }
    }
}

const char* modetext(int32_t mode, const char* normal) {
    switch (mode) {
        case playrandom: return "    random";
        case playrepeat: return "     repeat";
        default: return normal;
    }
}

}  // namespace

int32_t initcdpanel(cdpanel& p, const char* layoutname, mousestate* mouse) {
    p.savedscreen.clear();
    p.saved = 0;
    p.cdpresent = 0;
    p.playmode = playnormal;
    p.currenttrack = 4;
    p.layoutname = layoutname ? layoutname : "";
    p.mouse = mouse;
    p.command = 0;
    p.eventkind = 0;
    // The result is 0 both without a drive and without a readable disc; cdpresent tells the two
    // apart.
    if (!cddetect()) return 0;
    p.cdpresent = 1;
    cdstop();
    // The odd entries choose the input channel and the even ones from 2 on hold the volume of the
    // same output.
    for (int i = 0; i < 4; ++i) cdvolume[1 + 2 * i] = uint8_t(i);  // output i takes input channel i
    if (!cdreaddisc()) {
        // Known from the start, so that the panel says "No disk" at once.
        p.cdstate = cdsnodisc;
        return 0;
    }
    cdmusicok = 1;
    // Drive number 3 gives 'D'.
    return 'A' + cddrive;
}

int32_t handlecdpanel(cdpanel& p) {
    if (p.eventkind != eventbutton) return 1;
    switch (p.command) {
        case cdbtnplay:
            if (doorordiscmissing(p)) break;
            playcurrent(p);
            showcdstatus(p);
            break;
        case cdbtnprevious: previous(p); break;
        case cdbtnback: back(p); break;
        case cdbtnforward: forward(p); break;
        case cdbtnnext: next(p); break;
        case cdbtnpause: pause(p); break;
        case cdbtnstop: stop(p); break;
        case cdbtntray: tray(p); break;
        case cdbtnmode:
            // Cycles normal, random, repeat and back to normal.
            p.playmode = (p.playmode + 1) % 3;
            write(p, labelmode, modetext(p.playmode, " "));
            break;
        default: break;  // the knob acts while it is dragged
    }
    return 1;
}

void refreshcdpanel(cdpanel& p) {
    for (int i = 0; i < 4; ++i) write(p, i, " ");
    if (!p.cdpresent) {
        p.cdstate = cdsstopped;
        write(p, labelstatus, "No CD-ROM");
        for (uint8_t& on : p.buttonon) on = 0;
        // The last button, the knob, has no off look to draw. Writing i + 1 < size() instead of
        // subtracting keeps an empty list from wrapping round.
        for (size_t i = 0; i + 1 < p.buttons.size(); ++i) drawbuttonoff(p.buttons[i]);
        return;
    }
    cdstatus();
    if (cddevstatus & dooropenbit) {
        p.cdstate = cdsdooropen;
        cdmusicok = 0;
    } else if (p.cdstate != cdsnodisc && p.cdstate != cdspaused) {
        if (cdnotbusy()) {
            p.cdstate = cdsstopped;
            p.currenttrack = cdfirsttrack;
            cdtrackinfo(p.currenttrack);
        } else {
            p.cdstate = cdsplaying;
            cdqchannel(p.qblock);
            // The drive may have run on into another track, so the number is taken from the Q
            // channel.
            p.currenttrack = p.qblock[2];
        }
    }
    showcdstatus(p);
    p.volume = cdvolume[2];
}

void showcdstatus(cdpanel& p) {
    for (int i = 0; i < 4; ++i) write(p, i, " ");
    if (p.cdstate == cdsplaying || p.cdstate == cdsstopped) {
        char text[24];
        std::snprintf(text, sizeof text, "track %d", int(p.currenttrack));
        write(p, labeltrack, text);
        cdqchannel(p.qblock);
        bool playing = p.cdstate == cdsplaying;
        // The Q channel still holds a position after a stop, so a stopped disc is shown as 00:00
        // explicitly.
        std::snprintf(text, sizeof text, "%02d:%02d", playing ? p.qblock[4] : 0, playing ? p.qblock[5] : 0);
        write(p, labeltime, text);
    }
    if (p.cdstate == cdspaused) write(p, labelstatus, "  Paused");
    if (p.cdstate == cdsdooropen) write(p, labelstatus, "Door open");
    if (p.cdstate == cdsnodisc) write(p, labelstatus, "No disk");
    // Normal play shows two spaces here and one after the mode button.
    write(p, labelmode, modetext(p.playmode, "  "));
}

bool knobtravelok(int32_t y1, int32_t y2) {
    // At least 1 keeps knobvolume from dividing by zero; at most 255 lets the pointer's offset fit
    // its byte.
    int32_t travel = y2 - y1 - 1;
    return travel >= 1 && travel <= 255;
}

int32_t knobvolume(int32_t pointery, int32_t y1, int32_t y2) {
    uint8_t v = uint8_t(pointery - y1);
    // With y1 = 100 and y2 = 201 the travel is 100: row 150 gives v = 50, 50 * 255 / 100 = 127,
    // and volume 128. The lowest inside row, 200, gives 0.
    return 255 - (v * 255) / (y2 - y1 - 1);
}

int32_t knobcaprow(uint8_t volume, int32_t y1, int32_t y2) {
    int32_t travel = y2 - y1 - 1;
    // The inverse of knobvolume, less the 16 rows from the cap's top to the pointer: with y1 = 100
    // and y2 = 201, volume 128 gives row 134, just where a drag at row 150 draws the cap.
    return int32_t(double(y2 - 16) - double(travel) * volume / 255.0);
}
