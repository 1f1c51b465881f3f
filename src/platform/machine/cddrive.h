// The machine's CD-ROM drive: a folder stands for the disc.
//
// The folder's root holds the disc's data files (intro.wav, the films) as
// track 1, the data track. Its audio tracks are WAV files named trackNN.wav
// (NN = 02, 03, ...; PCM, 8 or 16 bits, mono or stereo, any rate), numbered
// on from 2 without gaps. The table of contents is laid out as on a real
// disc: track 1 starts at 00:02:00 (sector 0) and spans at least 150
// sectors, every track starts where the one before ends, and the lead-out
// follows the last track. Sector numbers are HSG (MSF minus 150).
//
// The head moves 75 sectors a second of machine time: the output advances
// it by one tick (588 frames a sector at 44,100 Hz) after every clock tick
// and mixes the audio it passes, through the per-output volume, into the
// machine's sound output. Headless runs are therefore timed by the tracks'
// lengths and stay deterministic.
//
// Which folder: KELVORIN_CD=DIR names it ("" or "none": no drive); without
// it, the folder "cd" inside the data folder (KELVORIN_DATA, else the working
// folder) when it exists; otherwise the machine has no CD drive. A named
// folder that does not exist is a drive without a disc.
//
// The requests answer as the CD-ROM device driver would: each returns its
// status word (bit 15 error with the code in the low byte, bit 9 busy while
// audio plays, bit 8 done).
#pragma once

#include <cstdint>
#include <string>

namespace machine {

constexpr uint16_t cdstaterror = 0x8000;
constexpr uint16_t cdstatbusy = 0x0200;
constexpr uint16_t cdstatdone = 0x0100;
constexpr uint16_t cderrnotready = 2;

// Device status bits.
constexpr uint32_t cddevdooropen = 0x0001;
constexpr uint32_t cddevnodisc = 0x0800;

// Frames of the 44,100 Hz output per sector (75 sectors a second).
constexpr int cdsectorframes = 588;

struct cdmsf {
    uint8_t minute = 0, second = 0, frame = 0;
};
// HSG sector <-> Red Book address.
int32_t cdmsftohsg(cdmsf a);
cdmsf cdhsgtomsf(int32_t sector);

// ------------------------------------------------------------ set-up

// Picks the folder from the environment (see the file comment) and reads
// its disc: power-on state.
void cdreset();
// Tests: a drive on this folder ("" = no drive), door closed, stopped.
void cdconfigure(const std::string& folder);
// The folder standing for the disc ("" when there is no drive).
std::string cdfolder();
// Tests and the host: the door (opening it stops play) and whether a disc
// lies in the drive (taking it out stops play).
void cdsetdoor(bool open);
void cdsetdisc(bool present);

// A DOS path on the CD drive ("D:\intro.wav", the letter case-blind) mapped
// to the host file in the disc folder, matched case-blind; "" when the path
// does not name the CD drive or there is no disc to read.
std::string cdhostpath(const char* dospath);

// ------------------------------------------------------------ requests

// Install check: how many CD drive letters (0 or 1) and the first (0 = A).
int cddrivecount();
int cdfirstdrive();

// Disc info: lowest and highest track, lead-out address.
uint16_t cdreqdiscinfo(uint8_t& lowest, uint8_t& highest, cdmsf& leadout);
// Track info: start address and control byte (0x41 data, 0x01 audio).
uint16_t cdreqtrackinfo(uint8_t track, cdmsf& start, uint8_t& control);
// Device status (always answers).
uint16_t cdreqdevstatus(uint32_t& status);
// Location of the head (HSG).
uint16_t cdreqheadpos(int32_t& sector);
// Q channel: control/ADR, track (BCD), index, the address within the track
// and on the disc.
struct cdqinfo {
    uint8_t controladr = 0, trackbcd = 0, index = 0;
    cdmsf intrack, ondisc;
};
uint16_t cdreqqchannel(cdqinfo& q);
// Audio channel info/control: for outputs 0-3 the input channel and the
// volume 0-255. Output 0 is the left gain, output 1 the right.
struct cdchannels {
    uint8_t channel[4] = {0, 1, 2, 3};
    uint8_t volume[4] = {255, 255, 255, 255};
};
uint16_t cdreqgetvolume(cdchannels& c);
uint16_t cdreqsetvolume(const cdchannels& c);
// Tray: 0 ejects (opens the door), 5 closes it.
uint16_t cdreqtray(uint8_t code);
// Play count sectors from start: busy until the end sector.
uint16_t cdreqplay(int32_t start, int32_t count);
// Stop keeps the position (it doubles as pause); resume goes on from it.
uint16_t cdreqstop();
uint16_t cdreqresume();
uint16_t cdreqseek(int32_t sector);

// ------------------------------------------------------------ the output

// Advances the head by frames (at 44,100 Hz) and adds the audio it passes
// to the stereo accumulator (2 x frames values). Called by the output once
// per tick.
void cdmix(int32_t* accumulator, int frames);

// Tests: whether audio plays, the exact head position in frames.
bool cdplaying();
int64_t cdheadframes();

}  // namespace machine
