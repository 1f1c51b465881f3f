#include "platform/machine/sdlaudio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/machine/audio.h"

namespace machine {

namespace {

SDL_AudioDeviceID device = 0;
bool initialised = false;

constexpr uint32_t tickbytes = audiotickframes * 4;
constexpr uint32_t leadticks = 3;
constexpr uint32_t maxticks = 10;

// The host's sound libraries tell their failures on the error stream, line
// after line, when a machine has no sound device; the game says it in its
// own words. The stream is silenced while the device is probed.
struct quietstderr {
    int kept = -1;
    quietstderr() {
        std::fflush(stderr);
        kept = dup(2);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 2);
            close(null);
        }
    }
    ~quietstderr() {
        std::fflush(stderr);
        if (kept >= 0) {
            dup2(kept, 2);
            close(kept);
        }
    }
};

}  // namespace

bool sdlaudioopen() {
    if (device) return true;
    quietstderr quiet;
    if (!initialised) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        initialised = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = audiorate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // queued
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) return false;
    // A few ticks of silence ahead, so that a late tick does not click.
    std::vector<uint8_t> silence(tickbytes * leadticks, 0);
    SDL_QueueAudio(device, silence.data(), uint32_t(silence.size()));
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void sdlaudioqueue(const int16_t* frames, size_t count) {
    if (!device) return;
    uint32_t queued = SDL_GetQueuedAudioSize(device);
    if (queued > tickbytes * maxticks) return;  // the device fell behind: drop
    if (queued < tickbytes) {
        // Ran dry (the game stalled): build the lead up again.
        std::vector<uint8_t> silence(tickbytes * (leadticks - 1), 0);
        SDL_QueueAudio(device, silence.data(), uint32_t(silence.size()));
    }
    SDL_QueueAudio(device, frames, uint32_t(count * 4));
}

void sdlaudioclose() {
    if (device) SDL_CloseAudioDevice(device);
    device = 0;
    if (initialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialised = false;
}

}  // namespace machine
