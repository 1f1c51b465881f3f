// Start and end of the machine, and the reset for tests.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/machine/audio.h"
#include "platform/machine/state.h"
#include "platform/machine/timing.h"

namespace machine {

// Built on the first call, so code that runs before boot already finds a constructed state.
machinestate& ms() {
    static machinestate s;
    return s;
}

// Makes an unarmed headless host when there is none, so time and input can be asked for before
// boot or after shutdown.
backend& host() {
    machinestate& s = ms();
    if (!s.host) s.host = makeheadless(false);
    return *s.host;
}

namespace {

bool envis(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v && std::string(v) == value;
}

// An unset or empty variable means no script; a file that cannot be read, or a text the back end
// refuses, is reported and ends in dosexit(2).
void loadscriptfile(backend& b) {
    const char* file = std::getenv("KELVORIN_SCRIPT");
    if (!file || !*file) return;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "KELVORIN_SCRIPT: cannot read %s\n", file);
        dosexit(2);
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!b.setscript(text.str(), error)) {
        std::fprintf(stderr, "KELVORIN_SCRIPT %s: %s\n", file, error.c_str());
        dosexit(2);
    }
}

}  // namespace

bool boot() {
    machinestate& s = ms();
    if (s.booted) return true;
    if (envis("KELVORIN_HEADLESS", "1")) {
        // Whatever ran before boot ran on this same virtual time already.
        if (!s.host) s.host = makeheadless(true);
        s.host->arm();
    } else {
        std::unique_ptr<backend> b = makesdl();
        if (!b) return false;
        // Noted before the move: a replaced host leaves the clock base and retrace count measured
        // on its own time, so rebase must take them anew from the window's.
        bool earlier = s.host != nullptr;
        s.host = std::move(b);
        if (earlier) rebase();  // devices set up before boot keep their state
        if (s.video.graphics) s.host->setgraphics(true);
    }
    s.booted = true;
    static bool registered = false;
    // Unlike booted, this flag outlives shutdown, so a second boot does not register the handler
    // again.
    if (!registered) {
        std::atexit(shutdown);
        registered = true;
    }
    if (s.host->headless()) loadscriptfile(*s.host);
    return true;
}

void shutdown() {
    machinestate& s = ms();
    audioshutdown();  // before the host's SDL goes
    s.host.reset();
    s.booted = false;
}

bool isheadless() { return host().headless(); }

void resetfortest() {
    machinestate& s = ms();
    // The new host comes first, because resetdevices calls rebase, which reads that host's time.
    s.host = makeheadless(false);
    resetdevices();
    audioreset();
    s.booted = true;
}

void setscript(const std::string& text) {
    std::string error;
    if (!host().setscript(text, error)) {
        std::fprintf(stderr, "script: %s\n", error.c_str());
        dosexit(2);
    }
}

void resetdevices() {
    machinestate& s = ms();
    s.disabled = 0;
    s.delivering = false;
    s.input.clear();
    s.closeheld = s.closeasked = false;
    s.clock = clockstate{};
    s.keys = keystate{};
    s.mouse = mousestate{};
    s.video = videostate{};
    // Must follow the fresh clock and video states, which would otherwise wipe the base time and
    // retrace count set here.
    rebase();
    sizevram();
}

void rebase() {
    machinestate& s = ms();
    uint64_t now = host().now();
    s.clock.baseus = now;
    s.clock.done = 0;
    s.video.retraces = retraceendsby(now);
}

}  // namespace machine
