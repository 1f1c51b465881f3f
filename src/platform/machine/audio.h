// The machine's sound output: one S16 stereo 44,100 Hz stream. The clock
// delivery of the machine calls audioaftertick() after every 60 Hz tick it
// runs (after the installed clock handler, which mixes the effects through
// the tick hook), so the output can collect that tick's frames.
#pragma once

namespace machine {

void audioaftertick();

}  // namespace machine
