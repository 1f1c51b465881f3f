// Sound effects: the sound bank sound.dbs, 13 graded sample buffers, 10
// voices mixed by MikMod's software mixer, one 60 Hz tick at a time from the
// clock's tick hook; the intro sound from the CD and its three cues; ambient
// sounds in the idle loops.
//
// No sound data stays in memory between plays: each play reads one WAV image
// from the bank into the smallest free buffer that holds it and hands it to
// the mixer. Every play routine fails silently.
#pragma once

#include <cstdint>

struct SAMPLE;  // MikMod's sample record

constexpr int soundvoicecount = 10;
constexpr int sampleslotcount = 13;
constexpr int soundfirstcue = 52;  // the intro cues are sounds 52, 53, 54

// Buffer capacities in slot order.
extern const int32_t slotsizes[sampleslotcount];

#pragma pack(push, 1)
struct soundentry {
    int32_t offset;  // of the WAV image, from the start of the file
    int32_t length;  // bytes of the image
    uint8_t spare;
};
#pragma pack(pop)

struct sampleslot {
    int32_t usecount = 0;  // voices playing it; 0 = free
    int32_t capacity = 0;
    SAMPLE* sample = nullptr;  // the mixer's copy of the sound now in it
    uint8_t* buffer = nullptr;
};

struct soundvoice {
    int32_t slot = -1;   // -1 free; soundheld while the intro keeps it
    int32_t pan = 0;     // pan x 64
    int32_t step = 0;    // pan step per tick; 0 = no slide
    int32_t target = 0;  // where a slide stops (pan x 64)
};
constexpr int32_t soundheld = -2;

extern sampleslot sampleslots[sampleslotcount];
extern soundvoice voices[soundvoicecount];
extern soundentry* soundindex;
extern int32_t soundcount;
extern int32_t soundon;     // effects may start (the sound option)
extern int32_t soundready;  // the library is running
extern int32_t soundpan;    // 0-255, for the next voice started
extern int32_t ambienttimer;  // taken by the game state; -1 until then

// Start-up and shut-down.
int32_t opensound(int32_t mode);  // 1 normal (44,100 Hz), 2 low (22,050 Hz)
void closesound();
int32_t loadsoundindex(const char* name);
// Start-up's sound step: unless mode is 0, opensound ("\nSound effects
// disabled." when it fails); then, either way, the bank's index ("Could not
// load sound.dbs." and closesound when it fails). Returns soundready.
int32_t startsound(int32_t mode, const char* bank = "sound.dbs");

// Plays.
int32_t playsfx(int32_t id);
int32_t playsfxpan(int32_t id, int32_t pan);
int32_t playsfxslide(int32_t id, int32_t from, int32_t to);
int32_t startsfx(int32_t id);  // the voice used, or -1
void playambient();

// The tick hook and its stand-in while the palette is written.
void soundtick();
void idletick();
void pausemixer();
void resumemixer();

// The intro: intro.wav from the CD drive's root and the cues 52-54.
void loadintro(char driveletter);
void playintro(int32_t n);
void waitintro();
extern int32_t introloaded;
extern int32_t introplaying;

// The steps of a play.
int32_t loadsample(int32_t id, int32_t& voice);  // the slot, or -1
void reapvoices();
int32_t allocsampleslots();
int32_t findfreevoice();
// Checks the WAV image in buffer (length bytes) and hands it to the mixer:
// 1 on success, 255 on failure with soundlasterror() set.
int32_t loadwavsample(const uint8_t* buffer, int32_t length, SAMPLE*& out);

// The last WAV reader message ("Not a WAV file", "Only mono WAV's are
// supported"), or "".
const char* soundlasterror();

// Whether the voice's sound is still playing: a voice just started counts as
// playing until the mixer has run once since (the library reports it stopped
// until then).
bool voiceplaying(int32_t voice);

// The name our output driver gives the library.
const char* sounddrivername();

// Tests: back to the state at load, closing the layer when it runs.
void resetsoundfortest();
