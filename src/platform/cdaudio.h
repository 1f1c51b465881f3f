// CD audio: the requests the game sends to the CD-ROM drive (disc and track
// table, play a sector range, stop, resume, head position, Q channel, volume
// per output, device status, tray), with the answers kept in globals. The CD
// music panel and the background music are built on it; start-up uses the
// drive letter for the intro files on the disc.
//
// Sectors are HSG: minute x 4500 + second x 75 + frame - 150.
#pragma once

#include <cstdint>

extern uint8_t cddrive;         // the CD drive (0 = A)
extern int16_t cddrivecount;    // CD drive letters; 0 = none
extern uint16_t cdstatusword;   // of the last request: bit 15 error, bit 9 busy
extern uint8_t cdfirsttrack, cdlasttrack;  // lowest and highest track (at most 30)
extern uint8_t cdleadoutminute, cdleadoutsecond, cdleadoutframe;
extern int32_t cdleadout;       // sector
extern int16_t cdtrack;         // the track last asked about
extern int32_t cdtrackstart;    // its start sector
extern uint8_t cdtrackctrl;     // its control byte & 0xD0; 0x40 = data
extern int32_t cdplayend;       // end sector of the last play
extern uint32_t cddevstatus;    // device status: bit 0 door open
extern uint8_t cdvolume[9];     // code, then outputs 0-3: input channel, volume
extern int32_t cdtimer;         // the 70-tick timer start-up takes; -1 until then

constexpr int cdmaxtracks = 30;

int32_t cddetect();
int32_t cdreaddisc();
void cddiscinfo();
uint8_t cdtrackinfo(int32_t track);
int32_t cdheadpos();
void cdstatus();
void cdgetvolume(uint8_t* block);        // 9 bytes
void cdsetvolume(uint8_t* block);        // 9 bytes
void cdqchannel(uint8_t* block);         // 11 bytes; the track as a plain number
void cdtray(uint8_t code);               // 0 eject, 5 close
void cdplay(int32_t start, int32_t end);
void cdstop();
void cdresume();
void cdseek(int32_t sector);
int32_t cdnotbusy();
int32_t cdplaytrack(int32_t track);       // 1 when the drive plays it
int32_t cdplaynext(int32_t mode);         // 0 next, 1 random, 2 again; the track or 0
void cdallocblock();

// Red Book address (minute << 16 | second << 8 | frame) to its parts, and
// to a sector.
void splitmsf(uint32_t msf, uint8_t& minute, uint8_t& second, uint8_t& frame);
int32_t msftosector(uint32_t msf);

// Tests: every global back to its state at load.
void resetcdaudiofortest();
