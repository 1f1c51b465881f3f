#include "platform/machine/audio.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/machine/cddrive.h"
#include "platform/machine/sdlaudio.h"
#include "platform/machine/state.h"

namespace machine {

namespace {

// At most this many frames of the effects mixer wait to be played: an extra
// update (the mixer runs one around palette writes) may not add lag forever.
constexpr size_t maxpending = size_t(audiotickframes) * 3;

struct output {
    bool started = false;
    bool headless = true;
    bool sdlopen = false;
    std::deque<int16_t> pending;  // effects frames, interleaved
    bool capturing = false;
    std::vector<int16_t> captured;
    std::string capturefile;  // KELVORIN_AUDIO_CAPTURE
    uint64_t ticks = 0;
    uint64_t fraction = 0;  // frames x 1193181 owed by slower clocks
    bool exithooked = false;
    bool nodevice = false;  // tests: a machine without one
};

output& out() {
    static output o;
    return o;
}

bool headlessenv() {
    const char* e = std::getenv("KELVORIN_HEADLESS");
    return e && std::strcmp(e, "1") == 0;
}

void atexitwrite() { audioshutdown(); }

// Lazily, at the first tick: the back end is known by then, and the machine
// needs no call of ours at boot.
void start() {
    output& o = out();
    if (o.started) return;
    o.started = true;
    o.headless = headlessenv();
    const char* f = std::getenv("KELVORIN_AUDIO_CAPTURE");
    o.capturefile = (f && *f && o.headless) ? f : "";
    if (!o.capturefile.empty()) o.capturing = true;
    if (!o.headless && !o.sdlopen) o.sdlopen = sdlaudioopen();
    if (!o.exithooked) {
        std::atexit(atexitwrite);
        o.exithooked = true;
    }
}

int16_t clip(int32_t v) { return int16_t(std::clamp(v, -32768, 32767)); }

void put16(std::FILE* f, uint32_t v) {
    std::fputc(int(v & 255), f);
    std::fputc(int((v >> 8) & 255), f);
}
void put32(std::FILE* f, uint32_t v) {
    put16(f, v & 0xFFFF);
    put16(f, v >> 16);
}

}  // namespace

void audiosubmiteffects(const int16_t* frames, size_t count, int rate) {
    start();
    output& o = out();
    for (size_t i = 0; i < count; ++i) {
        int copies = rate == audiorate / 2 ? 2 : 1;
        for (int k = 0; k < copies; ++k) {
            o.pending.push_back(frames[2 * i]);
            o.pending.push_back(frames[2 * i + 1]);
        }
    }
    while (o.pending.size() > maxpending * 2) {
        o.pending.pop_front();
        o.pending.pop_front();
    }
}

namespace {

// Frames of output one tick of channel 0 stands for: exactly 735 at the
// game's 60 Hz, in proportion at any other rate (the BIOS's 18.2 Hz).
int tickframes(output& o) {
    constexpr uint64_t pit = 1193181;
    uint32_t divisor = ms().clock.divisor;
    if (pit / divisor == 60) return audiotickframes;
    o.fraction += uint64_t(divisor) * audiorate;
    int n = int(o.fraction / pit);
    o.fraction %= pit;
    return n;
}

}  // namespace

void audioaftertick() {
    start();
    output& o = out();
    ++o.ticks;
    int frames = tickframes(o);
    std::vector<int32_t> acc(size_t(frames) * 2, 0);
    size_t have = std::min(o.pending.size(), acc.size());
    for (size_t i = 0; i < have; ++i) acc[i] = o.pending[i];
    o.pending.erase(o.pending.begin(), o.pending.begin() + std::ptrdiff_t(have));
    cdmix(acc.data(), frames);
    if (!o.sdlopen && !o.capturing) return;  // nobody hears this tick

    std::vector<int16_t> frame(acc.size());
    for (size_t i = 0; i < acc.size(); ++i) frame[i] = clip(acc[i]);
    if (o.sdlopen) sdlaudioqueue(frame.data(), size_t(frames));
    if (o.capturing) o.captured.insert(o.captured.end(), frame.begin(), frame.end());
}


void audiosetcapture(bool on) {
    start();
    out().capturing = on;
}
bool audiocapturing() { return out().capturing; }
const std::vector<int16_t>& audiocaptured() { return out().captured; }
void audioclearcapture() { out().captured.clear(); }
uint64_t audioticks() { return out().ticks; }

bool writeaudiowav(const std::string& path, const std::vector<int16_t>& frames) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    uint32_t data = uint32_t(frames.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    put32(f, 36 + data);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 2);
    put32(f, audiorate);
    put32(f, audiorate * 4);
    put16(f, 4);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, data);
    for (int16_t s : frames) put16(f, uint16_t(s));
    bool ok = std::ferror(f) == 0;
    return std::fclose(f) == 0 && ok;
}

bool audiodevicepresent() {
    start();
    output& o = out();
    if (o.nodevice) return false;
    return o.headless || o.sdlopen;
}

void audiosetdevicefortest(bool present) { out().nodevice = !present; }

void audioreset() {
    output& o = out();
    o.pending.clear();
    o.captured.clear();
    o.ticks = 0;
    o.fraction = 0;
    o.capturing = false;
    o.capturefile.clear();
    // The environment is read again at the next tick; an open device stays.
    o.started = o.sdlopen;
    o.nodevice = false;
    cdreset();
}

void audioshutdown() {
    output& o = out();
    if (!o.capturefile.empty()) {
        if (!writeaudiowav(o.capturefile, o.captured))
            std::fprintf(stderr, "\nCould not write %s", o.capturefile.c_str());
        o.capturefile.clear();
    }
    if (o.sdlopen) sdlaudioclose();
    o.sdlopen = false;
}

}  // namespace machine
