// The intro sound: intro.wav from the root of the CD drive, played on voice
// 0 while the films run, and the three cues the film player starts.
#include <mikmod.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/keyboard.h"
#include "platform/machine/cddrive.h"
#include "platform/machine/machine.h"
#include "platform/sound.h"
#include "platform/soundvoices.h"
#include "platform/timer.h"

int32_t introloaded = 0;
int32_t introplaying = 0;

namespace {

uint8_t* introbuffer = nullptr;
int32_t introsize = 0;
SAMPLE* introsample = nullptr;

struct cue {
    int32_t slot = -1, voice = -1;
    SAMPLE* sample = nullptr;  // what the slot held when the cue was loaded
};
cue introsounds[3];

std::FILE* openintro(char letter) {
    // With no CD letter the path starts with NUL: nothing to find.
    if (letter == 0) return nullptr;
    std::string path = "f:\\intro.wav";
    path[0] = letter;
    std::string host = machine::cdhostpath(path.c_str());
    return host.empty() ? nullptr : std::fopen(host.c_str(), "rb");
}

}  // namespace

void freeintro() {
    for (int v = 0; v < soundvoicecount; ++v)
        if (voices[v].slot == soundheld) voices[v] = soundvoice{};
    for (cue& c : introsounds) {
        // The cue's data, unless a later sound has taken the slot since.
        if (c.slot >= 0 && sampleslots[c.slot].sample == c.sample && sampleslots[c.slot].usecount == 0)
            freesample(sampleslots[c.slot].sample);
        c = cue{};
    }
    freesample(introsample);
    if (introbuffer) unpinmemory(introbuffer, size_t(introsize));
    std::free(introbuffer);
    introbuffer = nullptr;
    introsize = 0;
    introloaded = introplaying = 0;
}

void loadintro(char driveletter) {
    if (!soundon || !soundready) return;
    freeintro();
    std::FILE* f = openintro(driveletter);
    if (!f) return;
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    std::rewind(f);
    if (size <= 0 || size > 64L * 1024 * 1024) {
        std::fclose(f);
        return;
    }
    introsize = int32_t(size) + 1000;
    introbuffer = static_cast<uint8_t*>(std::malloc(size_t(introsize)));
    if (!introbuffer || !pinmemory(introbuffer, size_t(introsize))) {
        std::fclose(f);
        std::free(introbuffer);
        introbuffer = nullptr;
        return;
    }
    bool read = std::fread(introbuffer, 1, size_t(size), f) == size_t(size);
    std::fclose(f);
    if (!read || loadwavsample(introbuffer, int32_t(size), introsample) != 1) {
        freeintro();
        return;
    }
    // Voice 0 is the intro's. Every cue keeps its voice and slot until all
    // three are in, so that no cue lands on another's slot.
    voices[0].slot = soundheld;
    for (int k = 0; k < 3; ++k) {
        int32_t v = -1;
        int32_t slot = loadsample(soundfirstcue + k, v);
        if (slot < 0) continue;
        introsounds[k] = cue{slot, v, sampleslots[slot].sample};
        voices[v].slot = soundheld;
        ++sampleslots[slot].usecount;
    }
    for (cue& c : introsounds)
        if (c.slot >= 0) {
            --sampleslots[c.slot].usecount;
            voices[c.voice] = soundvoice{};
        }
    voices[0] = soundvoice{};
    introloaded = 1;
}

void playintro(int32_t n) {
    if (!soundon || !soundready || !introloaded || n < 0 || n > 3) return;
    int32_t v = 0;
    SAMPLE* s = introsample;
    if (n > 0) {
        const cue& c = introsounds[n - 1];
        if (c.slot < 0 || sampleslots[c.slot].sample != c.sample || voices[c.voice].slot >= 0) return;
        v = c.voice;
        s = c.sample;
    }
    // Held, so that no effect takes the voice while the intro runs.
    voices[v] = soundvoice{soundheld, 128 * 64, 0, 128 * 64};
    startvoice(v, s, 128);
    introplaying = 1;
}

void waitintro() {
    if (!introloaded) return;
    // Without the clock nothing mixes, so voice 0 would never end.
    if (soundon && soundready && timerinstalled) {
        while (introplaying) {
            if (keywaiting()) Voice_Stop(0);
            if (!voiceplaying(0)) {
                introplaying = 0;
                break;
            }
            machine::idle();
        }
    }
    freeintro();
}
