/*
 * Sends requests to the CD drive and keeps the answers in globals, with the status word of the
 * latest request in cdstatusword. cddetect finds the drive, and cdreaddisc then reads the track
 * range and lead-out that cdplaytrack depends on. cdplaytrack looks up a track's start and end,
 * seeks and plays, while cdplaynext picks the track for it from cdtrack. Because the requests
 * share cdstatusword, an error or busy test has to come before the next request overwrites it.
 */
#include "platform/cdaudio.h"

#include <cstring>

#include "platform/fastrandom.h"
#include "platform/machine/cddrive.h"
#include "platform/machine/machine.h"
#include "platform/timer.h"

uint8_t cddrive = 0;
int16_t cddrivecount = 0;
uint16_t cdstatusword = 0;
uint8_t cdfirsttrack = 0, cdlasttrack = 0;
uint8_t cdleadoutminute = 0, cdleadoutsecond = 0, cdleadoutframe = 0;
int32_t cdleadout = 0;
int16_t cdtrack = 0;
int32_t cdtrackstart = 0;
uint8_t cdtrackctrl = 0;
int32_t cdplayend = 0;
uint32_t cddevstatus = 0;
uint8_t cdvolume[9] = {};
int32_t cdtimer = -1;

namespace {

// The highest track the disc reports, before the cap at 30: a capped track
// still ends where the next one starts.
uint8_t dischighest = 0;
// Set by cdallocblock so that a repeated cddetect does not call it again.
bool blockready = false;

constexpr uint16_t errorbit = 0x8000;
constexpr uint16_t busybit = 0x0200;

int32_t hsg(machine::cdmsf a) { return machine::cdmsftohsg(a); }

}  // namespace

void cdallocblock() { blockready = true; }

void splitmsf(uint32_t msf, uint8_t& minute, uint8_t& second, uint8_t& frame) {
    minute = uint8_t(msf >> 16);
    second = uint8_t(msf >> 8);
    frame = uint8_t(msf);
}

// The 150 taken off is the two-second lead before sector 0: 0:02:00 gives 0, and 1:02:03 gives
// 4500 + 150 + 3 - 150 = 4503.
int32_t msftosector(uint32_t msf) {
    uint8_t m, s, f;
    splitmsf(msf, m, s, f);
    return m * 4500 + s * 75 + f - 150;
}

// Returns 1 as soon as a drive exists, even if no disc could be read; cdstatusword tells whether
// the disc request failed.
int32_t cddetect() {
    cddrivecount = int16_t(machine::cddrivecount());
    if (cddrivecount == 0) return 0;
    cddrive = uint8_t(machine::cdfirstdrive());
    if (!blockready) cdallocblock();
    cddiscinfo();
    return 1;
}

// On an error the track range and lead-out keep their earlier values, so callers must look at
// cdstatusword before using them.
void cddiscinfo() {
    uint8_t lo = 0, hi = 0;
    machine::cdmsf lead;
    cdstatusword = machine::cdreqdiscinfo(lo, hi, lead);
    if (cdstatusword & errorbit) return;
    cdfirsttrack = lo;
    cdlasttrack = dischighest = hi;
    cdleadoutminute = lead.minute;
    cdleadoutsecond = lead.second;
    cdleadoutframe = lead.frame;
    cdleadout = hsg(lead);
}

int32_t cdreaddisc() {
    bool ok = false;
    for (int tries = 1; tries <= 100 && !ok; ++tries) {
        cddiscinfo();
        ok = !(cdstatusword & errorbit);  // a success on the last try counts too
    }
    if (!ok) return 0;
    // The cap comes after the loop because each cddiscinfo writes the disc's own highest track
    // into cdlasttrack again.
    if (cdlasttrack > cdmaxtracks) cdlasttrack = cdmaxtracks;
    cdgetvolume(cdvolume);
    return 1;
}

// Makes the track the current one in cdtrack even when the request fails; the start and control
// byte then stay those of the track read before.
uint8_t cdtrackinfo(int32_t track) {
    cdtrack = int16_t(track);
    machine::cdmsf start;
    uint8_t control = 0;
    cdstatusword = machine::cdreqtrackinfo(uint8_t(track), start, control);
    if (!(cdstatusword & errorbit)) {
        cdtrackstart = hsg(start);
        // The mask drops the copy-permitted bit and the low four bits, so a data track reads 0x40
        // whether its control byte was 0x40 or 0x60.
        cdtrackctrl = control & 0xD0;
    }
    return cdtrackctrl;
}

int32_t cdheadpos() {
    int32_t sector = 0;
    cdstatusword = machine::cdreqheadpos(sector);
    return sector;
}

void cdstatus() { cdstatusword = machine::cdreqdevstatus(cddevstatus); }

void cdgetvolume(uint8_t* block) {
    machine::cdchannels c;
    // The code is written before the request, so after an error the block has a new first byte and
    // its old volumes.
    block[0] = 4;
    cdstatusword = machine::cdreqgetvolume(c);
    if (cdstatusword & errorbit) return;
    for (int i = 0; i < 4; ++i) {
        block[1 + 2 * i] = c.channel[i];
        block[2 + 2 * i] = c.volume[i];
    }
}

// Overwrites the first byte of the caller's block with its own code, then reads four pairs: output
// 0 from bytes 1 and 2, output 3 from bytes 7 and 8.
void cdsetvolume(uint8_t* block) {
    machine::cdchannels c;
    block[0] = 3;
    for (int i = 0; i < 4; ++i) {
        c.channel[i] = block[1 + 2 * i];
        c.volume[i] = block[2 + 2 * i];
    }
    cdstatusword = machine::cdreqsetvolume(c);
}

void cdqchannel(uint8_t* block) {
    machine::cdqinfo q;
    block[0] = 12;
    cdstatusword = machine::cdreqqchannel(q);
    if (cdstatusword & errorbit) return;
    block[1] = q.controladr;
    // For example 0x12 becomes 1 x 10 + 2 = 12.
    block[2] = uint8_t((q.trackbcd >> 4) * 10 + (q.trackbcd & 15));  // the drive gives BCD
    block[3] = q.index;
    block[4] = q.intrack.minute;
    block[5] = q.intrack.second;
    block[6] = q.intrack.frame;
    block[7] = 0;
    block[8] = q.ondisc.minute;
    block[9] = q.ondisc.second;
    block[10] = q.ondisc.frame;
}

void cdtray(uint8_t code) { cdstatusword = machine::cdreqtray(code); }
// Callers give an end sector but the drive wants a length: 1000 to 1750 is sent as 750 sectors
// from 1000.
void cdplay(int32_t start, int32_t end) { cdstatusword = machine::cdreqplay(start, end - start); }
void cdstop() { cdstatusword = machine::cdreqstop(); }
void cdresume() { cdstatusword = machine::cdreqresume(); }
void cdseek(int32_t sector) { cdstatusword = machine::cdreqseek(sector); }
// Asks the drive nothing: it reads the busy bit left by the last request, so call cdstatus first
// for a fresh answer.
int32_t cdnotbusy() { return (cdstatusword & busybit) ? 0 : 1; }

int32_t cdplaytrack(int32_t t) {
    if (t < cdfirsttrack || t > cdlasttrack) return 0;
    if (cdtrackinfo(t) == 0x40) return 0;  // data
    int32_t end = cdleadout;
    if (t < dischighest) {
        cdtrackinfo(t + 1);
        end = cdtrackstart;
        // Asking about the next track moved cdtrack, cdtrackstart and cdtrackctrl on to it; this
        // second request brings them back before the seek and for a later cdplaynext.
        cdtrackinfo(t);
    }
    cdplayend = end;
    // Play starts 10 sectors into the track, while the end stays where the next track or the
    // lead-out begins.
    cdseek(cdtrackstart + 10);
    machine::delayms(400);
    cdplay(cdtrackstart + 10, end);
    resettimer(cdtimer);
    // Success is the busy bit in the play request's own status. Without it the timer just reset is
    // waited out before 0 is returned.
    if (cdstatusword & busybit) return 1;
    waitexpiry(cdtimer);
    return 0;
}

// Any mode other than 0 and 1 plays cdtrack again. Mode 0 does not wrap: after the last track
// cdplaytrack refuses the number, 0 is returned and cdtrack stays put.
int32_t cdplaynext(int32_t mode) {
    int32_t t = cdtrack;
    if (mode == 0) {
        t = cdtrack + 1;
    } else if (mode == 1) {
        // Bounded: a disc whose first track lies above its last would spin.
        t = 0;
        for (int draws = 0; draws < 1000; ++draws) {
            // Draws below the first track are thrown away and repeated; if none of the 1000 fits,
            // t is still 0 and nothing is played.
            int32_t r = fastrandom(cdlasttrack + 1);
            if (r >= cdfirsttrack && r <= cdlasttrack) {
                t = r;
                break;
            }
        }
        if (t == 0) return 0;
    }
    return cdplaytrack(t) ? t : 0;
}

void resetcdaudiofortest() {
    cddrive = 0;
    cddrivecount = 0;
    cdstatusword = 0;
    cdfirsttrack = cdlasttrack = dischighest = 0;
    cdleadoutminute = cdleadoutsecond = cdleadoutframe = 0;
    cdleadout = 0;
    cdtrack = 0;
    cdtrackstart = 0;
    cdtrackctrl = 0;
    cdplayend = 0;
    cddevstatus = 0;
    std::memset(cdvolume, 0, sizeof cdvolume);
    cdtimer = -1;
    blockready = false;
}
