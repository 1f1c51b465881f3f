#include "platform/sounddriver.h"

#include <mikmod.h>

#include "platform/machine/audio.h"

namespace {

// At most one tick at 44,100 Hz, 16-bit stereo.
int16_t mixbuffer[machine::audiotickframes * 2];
unsigned tickcount = 0;

// md_mixfreq / 60 frames; at 22,050 Hz that is 367 and 368 in turn.
ULONG tickframes() {
    ULONG before = ULONG(uint64_t(tickcount) * md_mixfreq / 60);
    ULONG after = ULONG(uint64_t(tickcount + 1) * md_mixfreq / 60);
    ++tickcount;
    return after - before;
}

void tickupdate() {
    ULONG frames = tickframes();
    if (frames > ULONG(machine::audiotickframes)) frames = machine::audiotickframes;
    VC_WriteBytes(reinterpret_cast<SBYTE*>(mixbuffer), frames * 4);
    machine::audiosubmiteffects(mixbuffer, frames, md_mixfreq);
}

// MikMod's probe: no device on the machine, no sound (the game then says so).
BOOL present() { return machine::audiodevicepresent() ? 1 : 0; }

int reset() {
    VC_Exit();
    return VC_Init();
}

int init() {
    tickcount = 0;
    // The machine's stream is 16-bit stereo; mix into nothing else.
    md_mode |= DMODE_16BITS | DMODE_STEREO | DMODE_SOFT_SNDFX;
    md_mode &= ~UWORD(DMODE_FLOAT);
    return VC_Init();
}

MDRIVER driver = {
    nullptr,
    "Kelvorin tick mixer",
    "Kelvorin tick mixer 1.0",
    0,
    255,
    "kelvorin",
    nullptr,
    nullptr,
    present,
    VC_SampleLoad,
    VC_SampleUnload,
    VC_SampleSpace,
    VC_SampleLength,
    init,
    VC_Exit,
    reset,
    VC_SetNumVoices,
    VC_PlayStart,
    VC_PlayStop,
    tickupdate,
    nullptr,
    VC_VoiceSetVolume,
    VC_VoiceGetVolume,
    VC_VoiceSetFrequency,
    VC_VoiceGetFrequency,
    VC_VoiceSetPanning,
    VC_VoiceGetPanning,
    VC_VoicePlay,
    VC_VoiceStop,
    VC_VoiceStopped,
    VC_VoiceGetPosition,
    VC_VoiceRealVolume,
};

}  // namespace

MDRIVER* tickdriver() { return &driver; }
