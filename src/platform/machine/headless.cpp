// The headless back end: virtual time that moves only when the game polls or
// waits, input from a script, no window.
#include "platform/machine/backend.h"
#include "platform/machine/script.h"

namespace machine {

namespace {

constexpr uint64_t quantumus = 1000;     // what one poll lets pass
constexpr int64_t epochseconds = 946684800;  // 2000-01-01: fixed clock seeds

class headlesshost final : public backend {
public:
    explicit headlesshost(bool armed) { script.arm(armed); }
    bool headless() const override { return true; }
    uint64_t now() override { return time; }
    int64_t clockseconds() override { return epochseconds + int64_t(time / 1000000); }
    void step() override { time += quantumus; }
    void events(pollkind kind) override {
        if (kind == pollkind::input) script.inputpoll(time);
    }
    void sleepuntil(uint64_t us) override {
        if (us > time) time = us;
    }
    uint32_t maxcatchup() const override { return 0; }
    void arm() override { script.arm(true); }
    bool setscript(const std::string& text, std::string& error) override {
        std::vector<scriptstep> steps;
        if (!parsescript(text, steps, error)) return false;
        script.load(std::move(steps), time);
        script.arm(true);
        return true;
    }

private:
    uint64_t time = 0;
    scriptrunner script;
};

}  // namespace

std::unique_ptr<backend> makeheadless(bool armed) { return std::make_unique<headlesshost>(armed); }

}  // namespace machine
