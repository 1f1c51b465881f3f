// The host's audio device (SDL2), used by the machine's sound output when
// it runs in a window.
#pragma once

#include <cstddef>
#include <cstdint>

namespace machine {

// Opens the default device for S16 stereo 44,100 Hz; false when there is
// none (the game then plays silently).
bool sdlaudioopen();
// Queues one tick of frames, keeping a lead of a few ticks; drops the tick
// when the device is more than about ten ticks behind.
void sdlaudioqueue(const int16_t* frames, size_t count);
void sdlaudioclose();

}  // namespace machine
