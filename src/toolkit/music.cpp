#include "toolkit/music.h"

#include "platform/cdaudio.h"
#include "platform/fastrandom.h"
#include "platform/timer.h"

int32_t cdmusicok = 0;
int32_t musicfailed = 0;
int32_t cdpanelopen = 0;
uint8_t firstmusic = 1;
uint8_t cdrefresh = 1;
uint8_t musicon = 1;

namespace {

constexpr uint32_t dooropenbit = 0x0001;

}  // namespace

void musictick(cdpanel& p) {
    if (!p.cdpresent || !timerdone(cdtimer)) return;
    resettimer(cdtimer);
    // Once a background track has failed, the tick rests for good (the door
    // is not watched either) while a disc is known.
    if (cdmusicok && musicfailed) return;
    cdstatus();
    const bool dooropen = (cddevstatus & dooropenbit) != 0;
    // Not with the door open: the start would fail on the empty drive and
    // end the background music for good, though closing the door again
    // must bring it back.
    if (cdmusicok && musicon && cdnotbusy() && !cdpanelopen && !dooropen) playmusic(p, 0);
    if (dooropen) {
        p.cdstate = cdsdooropen;
        cdmusicok = 0;
        cdrefresh = 1;
    }
    if (!dooropen && p.cdstate == cdsdooropen) {
        if (cdreaddisc()) {
            cdmusicok = 1;
            p.cdstate = cdsstopped;
        } else {
            p.cdstate = cdsnodisc;
        }
        cdrefresh = 1;
    }
    if (p.cdstate == cdsplaying && cdnotbusy()) {  // the track has ended
        p.currenttrack = cdplaynext(p.playmode);
        if (p.currenttrack == 0) p.cdstate = cdsstopped;
        cdrefresh = 1;
    }
}

void playmusic(cdpanel& p, int32_t track) {
    if (!p.cdpresent || !cdmusicok || !musicon) return;
    cdstop();
    if (firstmusic) {
        firstmusic = 0;
        track = 4;
    }
    if (track == 0) {
        int32_t t;
        do t = 2 + fastrandom(3);
        while (t == p.currenttrack);
        p.currenttrack = t;
    } else {
        p.currenttrack = track;
    }
    p.cdstate = cdsplaying;
    if (!cdplaytrack(p.currenttrack)) {
        musicfailed = 1;
        // A silent drive is not playing: left at "playing", the next tick
        // would take the failure for a track's end and try the next one.
        p.cdstate = cdsstopped;
    }
}

void stopmusic(cdpanel& p) {
    if (!p.cdpresent || p.cdstate != cdsplaying) return;
    cdstop();
    p.cdstate = cdsstopped;
}

void resetmusicfortest() {
    cdmusicok = 0;
    musicfailed = 0;
    cdpanelopen = 0;
    firstmusic = 1;
    cdrefresh = 1;
    musicon = 1;
    cdpanel& p = cdplayer;
    closedialog(p);
    p.playmode = playnormal;
    for (uint8_t& b : p.qblock) b = 0;
    p.volume = 0;
    for (uint8_t& b : p.buttonon) b = 0;
    p.held = 0;
    p.repeattimer = -1;
    p.cdpresent = 0;
    p.currenttrack = 4;
    p.cdstate = 0;
    p.mouse = nullptr;
}
