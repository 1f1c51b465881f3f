// The machine's sound output: one S16 stereo 44,100 Hz stream. The clock
// delivery of the machine calls audioaftertick() after every 60 Hz tick it
// runs (after the installed clock handler, which mixes the effects through
// the tick hook), so the output can collect that tick's frames.
//
// Per tick the output takes one tick of the effects frames that the sound
// card's mixer handed in (none when it did not mix: silence), adds the CD
// drive's audio for the same tick, clips the sum and sends it on: to the
// host's audio device (SDL, a few ticks ahead, dropped when the device falls
// too far behind) or, headless, into the capture buffer when capture is on.
//
// With KELVORIN_AUDIO_CAPTURE=FILE a headless run captures everything and
// writes it as a WAV file at exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace machine {

constexpr int audiorate = 44100;
constexpr int audiotickframes = audiorate / 60;  // 735

void audioaftertick();

// The sound card: frames of one mixer update, S16 stereo interleaved, at
// rate 44,100 or 22,050 (the latter is doubled to the output rate). They are
// played at the next ticks, in order; more than a few ticks in hand are
// dropped, oldest first.
void audiosubmiteffects(const int16_t* frames, size_t count, int rate);

// Capture of the output stream (headless): frames as S16 stereo interleaved.
void audiosetcapture(bool on);
bool audiocapturing();
const std::vector<int16_t>& audiocaptured();
void audioclearcapture();
// Writes frames as a 44,100 Hz S16 stereo WAV file; false on failure.
bool writeaudiowav(const std::string& path, const std::vector<int16_t>& frames);

// Ticks the output has delivered since the last reset.
uint64_t audioticks();

// Whether the machine has a sound device to play on: headless always (the
// stream goes to the capture); with SDL, when the host's audio device
// opens. The probe says nothing on the terminal when there is none.
bool audiodevicepresent();
// Tests: a machine without a sound device (false) or as it is (true).
void audiosetdevicefortest(bool present);

// Back to power-on: no pending effects frames, capture off and empty (or on,
// when KELVORIN_AUDIO_CAPTURE asks for it), the CD drive reset. For tests
// and machine::resetfortest().
void audioreset();

// Releases the host audio device and writes the capture file when asked.
// Also run at exit.
void audioshutdown();

}  // namespace machine
