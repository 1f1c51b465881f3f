/*
 * Plays sound effects by reading a WAV image into a sample slot, handing it to MikMod and starting
 * it on a free voice. A playing voice holds one count of its slot; nothing is released when the
 * sound ends, only when the next loadsample calls reapvoices. Between plays, soundtick runs from
 * the tick hook, moves the sliding pans and mixes once. opensound installs that hook last and
 * closesound removes it first, so it does not run on half-built or freed state.
 */
#include "platform/sound.h"

#include <mikmod.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "platform/fastrandom.h"
#include "platform/soundbank.h"
#include "platform/sounddriver.h"
#include "platform/soundvoices.h"
#include "platform/timer.h"

// Keep these ascending: loadsample takes the first free slot that is large enough, which is the
// smallest only in this order.
const int32_t slotsizes[sampleslotcount] = {10000, 10000, 10000, 16000, 16000, 26000, 26000,
                                            36000, 36000, 42000, 42000, 72000, 140000};

sampleslot sampleslots[sampleslotcount];
soundvoice voices[soundvoicecount];
int32_t soundon = 0;
int32_t soundready = 0;
int32_t soundpan = 128;
int32_t ambienttimer = -1;

namespace {

constexpr int32_t samplerate = 11025;
constexpr int32_t fullvolume = 256;  // libmikmod 3.3 scale

// A voice started since the last mixer update: the library reports it
// stopped until the mixer has kicked it, so it must count as playing.
bool fresh[soundvoicecount];
// The sample each voice was last started with.
SAMPLE* voicesample[soundvoicecount];
// Outlives closesound, so a later opensound does not register the driver again.
bool driverregistered = false;

}  // namespace

const char* sounddrivername() { return tickdriver()->Name; }

bool voiceplaying(int32_t v) {
    if (v < 0 || v >= soundvoicecount || !soundready) return false;
    return fresh[v] || !Voice_Stopped(SBYTE(v));
}

// Checks neither argument: startsfx passes a voice from findfreevoice and a sample that has just
// loaded.
void startvoice(int32_t v, SAMPLE* sample, int32_t pan) {
    Voice_Play(SBYTE(v), sample, 0);
    Voice_SetVolume(SBYTE(v), fullvolume);
    Voice_SetPanning(SBYTE(v), ULONG(pan));
    Voice_SetFrequency(SBYTE(v), samplerate);
    // Without this mark, a second play before the next mix would see the voice as stopped, and
    // reapvoices would free its sample.
    fresh[v] = true;
    voicesample[v] = sample;
}

void freesample(SAMPLE*& sample) {
    if (!sample) return;
    // Voices still using the sample are stopped before it is freed, or the mixer would go on
    // reading released memory. A null sample returns above, so empty slots can be passed too.
    for (int v = 0; v < soundvoicecount; ++v)
        if (voicesample[v] == sample) {
            if (voiceplaying(v)) Voice_Stop(SBYTE(v));
            voicesample[v] = nullptr;
            fresh[v] = false;
        }
    Sample_Free(sample);
    sample = nullptr;
}

void mixonce() {
    MikMod_Update();
    // Cleared only after the update, since from then on the library's own answer about a voice can
    // be used.
    std::fill(std::begin(fresh), std::end(fresh), false);
}

// Stops at the first failure and returns 0 with the earlier buffers still allocated; opensound
// then calls freeslots. Buffers that already exist are kept.
int32_t allocsampleslots() {
    for (int i = 0; i < sampleslotcount; ++i) {
        sampleslot& s = sampleslots[i];
        s.capacity = slotsizes[i];
        s.usecount = 0;
        if (!s.buffer) s.buffer = static_cast<uint8_t*>(std::malloc(size_t(s.capacity)));
        if (!s.buffer || !pinmemory(s.buffer, size_t(s.capacity))) return 0;
    }
    for (soundvoice& v : voices) v = soundvoice{};
    return 1;
}

namespace {

// Where slots hold samples this must run before MikMod_Exit, because freesample calls the library.
// The failure paths in opensound have no samples loaded yet.
void freeslots() {
    for (sampleslot& s : sampleslots) {
        freesample(s.sample);
        std::free(s.buffer);
        s = sampleslot{};
    }
    for (soundvoice& v : voices) v = soundvoice{};
}

}  // namespace

int32_t opensound(int32_t mode) {
    // A second call changes nothing, even with another mode: closesound has to come first.
    if (soundready) return 1;
    if (!pinmemory(voices, sizeof voices) || !allocsampleslots()) {
        freeslots();
        return 0;
    }
    md_device = 0;
    md_mixfreq = mode == 2 ? 22050 : 44100;
    // The software mixer must handle the effects, or setting the voices
    // fails inside the library.
    md_mode = DMODE_16BITS | DMODE_STEREO | DMODE_SOFT_SNDFX;
    md_reverb = 0;
    md_pansep = 128;
    md_volume = 128;
    md_sndfxvolume = 128;
    if (!driverregistered) {
        MikMod_RegisterDriver(tickdriver());
        driverregistered = true;
    }
    if (MikMod_Init("")) {
        freeslots();
        return 0;
    }
    std::printf("\nUsing %s for %d bit %s sound at %u Hz\n\n", sounddrivername(), (md_mode & DMODE_16BITS) ? 16 : 8,
                (md_mode & DMODE_STEREO) ? "stereo" : "mono", unsigned(md_mixfreq));
    std::fflush(stdout);
    // Either call reports failure with a non-zero result. The -1 leaves the number of music voices
    // as it is.
    if (MikMod_SetNumVoices(-1, soundvoicecount) || MikMod_EnableOutput()) {
        MikMod_Exit();
        freeslots();
        return 0;
    }
    std::fill(std::begin(fresh), std::end(fresh), false);
    std::fill(std::begin(voicesample), std::end(voicesample), nullptr);
    // The ready flag is set before the hook goes in, as soundtick does nothing without it.
    soundon = soundready = 1;
    tickhook = soundtick;
    return 1;
}

void closesound() {
    if (!soundready) return;
    // The hook is cleared only if it is one of ours; a hook set by other code stays.
    if (tickhook == soundtick || tickhook == idletick) tickhook = nullptr;
    MikMod_DisableOutput();
    freeintro();
    freeslots();
    MikMod_Exit();
    freesoundindex();
    soundon = soundready = 0;
}

int32_t startsound(int32_t mode, const char* bank) {
    if (mode != 0 && !opensound(mode)) std::printf("\nSound effects disabled.");
    if (!loadsoundindex(bank)) {
        std::printf("Could not load sound.dbs.");
        closesound();
    }
    std::fflush(stdout);
    return soundready;
}

void reapvoices() {
    for (int v = 0; v < soundvoicecount; ++v) {
        int32_t s = voices[v].slot;
        // A negative slot means free (-1) or held by the intro (-2), and neither has a count to
        // give back.
        if (s < 0 || voiceplaying(v)) continue;
        // Every voice in use holds one count of its slot.
        assert(sampleslots[s].usecount > 0);
        if (sampleslots[s].usecount > 0) {
            // The sample goes with the last count, while the slot keeps its buffer for the next
            // sound.
            if (--sampleslots[s].usecount == 0) freesample(sampleslots[s].sample);
            voices[v] = soundvoice{};
        }
    }
}

int32_t findfreevoice() {
    for (int v = 0; v < soundvoicecount; ++v)
        if (voices[v].slot == -1) return v;
    return -1;
}

// Reaping comes first because it may release the very voice and slot needed here. Success does not
// claim them: the caller must raise usecount and set the voice's slot, as startsfx does.
int32_t loadsample(int32_t id, int32_t& voice) {
    reapvoices();
    voice = findfreevoice();
    if (voice < 0) return -1;
    int32_t offset = 0, length = 0;
    if (!soundimage(id, offset, length)) return -1;
    int32_t slot = -1;
    for (int i = 0; i < sampleslotcount; ++i)
        if (sampleslots[i].usecount == 0 && sampleslots[i].capacity > length + 32) {
            slot = i;
            break;
        }
    if (slot < 0) return -1;
    sampleslot& s = sampleslots[slot];
    freesample(s.sample);  // a slot keeps at most one sample in the mixer's table
    // If reading or checking fails, the slot is left with a null sample and a count of 0, so a
    // later play can take it.
    if (!readsoundimage(offset, length, s.buffer)) return -1;
    if (loadwavsample(s.buffer, length, s.sample) != 1) return -1;
    return slot;
}

int32_t startsfx(int32_t id) {
    if (!soundon || !soundready) return -1;
    int32_t v = -1;
    int32_t slot = loadsample(id, v);
    if (slot < 0) return -1;
    voices[v].step = 0;
    // Pans are kept times 64 so that slides can move by fractions: 128 is stored as 8192.
    voices[v].pan = soundpan * 64;
    voices[v].target = voices[v].pan;
    startvoice(v, sampleslots[slot].sample, soundpan);
    // This count and the slot number below belong together; reapvoices undoes both.
    ++sampleslots[slot].usecount;
    voices[v].slot = slot;
    return v;
}

int32_t playsfx(int32_t id) {
    soundpan = 128;
    return startsfx(id) >= 0 ? 1 : 0;
}

int32_t playsfxpan(int32_t id, int32_t pan) {
    soundpan = std::clamp(pan, 0, 255);
    return startsfx(id) >= 0 ? 1 : 0;
}

int32_t playsfxslide(int32_t id, int32_t from, int32_t to) {
    from = std::clamp(from, 0, 255);
    to = std::clamp(to, 0, 255);
    soundpan = from;
    int32_t v = startsfx(id);
    if (v < 0) return 0;
    int32_t length = int32_t(sampleslots[voices[v].slot].sample->length);
    // The slide lasts as long as the sound, in 60 Hz ticks. A length of 11025 gives 60 ticks, so
    // going from 0 to 255 takes 16320 / 60 = 272 a tick, or 4.25 pan units. The product is 64-bit
    // to avoid overflow, and a sound shorter than one tick gets no slide.
    int32_t ticks = int32_t(int64_t(length) * 60 / samplerate);
    voices[v].step = ticks ? ((to - from) * 64) / ticks : 0;
    voices[v].target = to * 64;
    return 1;
}

void playambient() {
    static const int32_t ambient[5] = {0, 5, 4, 34, 30};
    // Sets a new random period with each sound, so the gaps vary. ambienttimer must already hold a
    // real timer.
    setperiod(ambienttimer, 480 + fastrandom(5000));
    playsfx(ambient[fastrandom(5)]);
}

void soundtick() {
    if (!soundon || !soundready) return;
    for (int v = 0; v < soundvoicecount; ++v) {
        soundvoice& s = voices[v];
        if (s.slot < 0 || s.step == 0) continue;
        // Only the slide ends here; the voice and its slot wait for reapvoices.
        if (!voiceplaying(v)) {
            s.step = 0;
            continue;
        }
        s.pan += s.step;
        // Stop at the target: the pan must never run past it and wrap.
        if ((s.step > 0 && s.pan >= s.target) || (s.step < 0 && s.pan <= s.target)) {
            s.pan = s.target;
            s.step = 0;
        }
        Voice_SetPanning(SBYTE(v), ULONG((s.pan / 64) & 255));
    }
    // Mixing follows the pan changes, so they count in this same update.
    mixonce();
}

void idletick() {}

// The hook is swapped before the direct mix, and resumemixer mixes before swapping it back, so
// soundtick is not hooked while either call mixes. Slides stand still during the pause.
void pausemixer() {
    if (!soundon || !soundready) return;
    tickhook = idletick;
    mixonce();
}

void resumemixer() {
    if (!soundon || !soundready) return;
    mixonce();
    tickhook = soundtick;
}

// closesound must come before the flags are cleared, since it returns at once when soundready is
// 0.
void resetsoundfortest() {
    closesound();
    soundon = soundready = 0;
    soundpan = 128;
    ambienttimer = -1;
}
