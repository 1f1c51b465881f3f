// The SDL2 back end: a window that shows the shown page scaled sharply by a
// whole factor, real time, host keys and mouse as PC keys and mouse.
#include <SDL.h>
#ifdef KELVORIN_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/machine/backend.h"
#include "platform/machine/sdlkeys.h"
#include "platform/machine/windowfit.h"

namespace machine {

namespace {

constexpr uint32_t catchupticks = 10;  // a stalled host does not race to catch up
constexpr uint64_t pumpus = 500;        // host events are read at most this often
constexpr uint64_t switchlookus = 20000;  // a pending full-screen switch is looked at this often

class sdlhost final : public backend {
public:
    bool open();
    ~sdlhost() override;
    bool headless() const override { return false; }
    uint64_t now() override {
        using namespace std::chrono;
        return uint64_t(duration_cast<microseconds>(steady_clock::now() - start).count());
    }
    int64_t clockseconds() override { return int64_t(std::time(nullptr)); }
    void step() override {}
    void events(pollkind kind) override;
    void sleepuntil(uint64_t us) override;
    uint32_t maxcatchup() const override { return catchupticks; }
    void present() override;
    void setgraphics(bool on) override;
    void warppointer(int x, int y) override;

private:
    SDL_Rect picture();  // where the page goes in the renderer's output, in pixels
    void topage(int wx, int wy, int& x, int& y);
    void measure();      // the window's real size into real
    void togglefull();
    void settleswitch();
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<uint32_t> frame = std::vector<uint32_t>(size_t(screenw) * screenh);
    std::vector<uint32_t> onscreen;  // the frame last presented
    bool dirty = true;                // the window needs painting whatever the frame
    uint64_t lastpump = 0;
    bool pumped = false;
    bool graphics = false, shown = false;
    bool ateenter = false;  // Alt+Enter was taken for the window: its release too
    unsigned buttons = 0;
    windowsize real;        // the window as it really is on the screen
    screenswitch fullswitch;
    uint64_t lastswitchlook = 0;  // when a pending switch was last looked at
};

bool sdlhost::open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Without a display SDL falls back to drawing nowhere; a player would get
    // a game that runs unseen. Only an explicit SDL_VIDEODRIVER may ask for it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");  // an empty one asks for nothing
    if (!(asked && *asked) && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    int scale = 1;
    SDL_Rect desk;
    if (SDL_GetDisplayUsableBounds(0, &desk) == 0)
        scale = std::max(1, std::min(desk.w / screenw, desk.h / screenh));
    window = SDL_CreateWindow("Kelvorin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenw * scale,
                              screenh * scale, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window) return false;
    SDL_SetWindowMinimumSize(window, screenw / 2, screenh / 2);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest neighbour
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return false;
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, screenw, screenh);
    if (!texture) return false;
    SDL_ShowCursor(SDL_DISABLE);  // the game draws its own
    measure();
    start = std::chrono::steady_clock::now();  // machine time begins with the window
    return true;
}

sdlhost::~sdlhost() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Rect sdlhost::picture() {
    int w = screenw, h = screenh;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const pagerect p = fitpage(w, h);
    return SDL_Rect{p.x, p.y, p.w, p.h};
}

// The window's real size. SDL's own figures follow what it asked for: after
// a full-screen switch that no window manager carried out they name the
// whole screen while the window kept its size, and the picture was laid out
// too large and the mouse mapped wrong. On X the server is asked.
void sdlhost::measure() {
    SDL_GetWindowSize(window, &real.ww, &real.wh);
    SDL_GetRendererOutputSize(renderer, &real.dw, &real.dh);
#ifdef KELVORIN_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes a;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) {
            real.ww = real.dw = a.width;  // X has no scale between the two
            real.wh = real.dh = a.height;
        }
    }
#endif
}

// Window coordinates to page pixels, through the picture as drawn.
void sdlhost::topage(int wx, int wy, int& x, int& y) { windowtopage(real, wx, wy, x, y); }

void sdlhost::togglefull() {
    measure();
    fullswitch.asked(real.dw, real.dh, now());
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    dirty = true;
}

// A switch the window's size did not follow was not done: back to the
// window as it is, with SDL's figures set to its real size again.
void sdlhost::settleswitch() {
    if (!fullswitch.pending()) return;
    // The server is asked now and then, not at every pump (a round trip
    // each over a slow link).
    const uint64_t t = now();
    if (t - lastswitchlook < switchlookus) return;
    lastswitchlook = t;
    measure();
    switch (fullswitch.check(real.dw, real.dh, t)) {
    case screenswitch::notdone:
        if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, real.ww, real.wh);
        measure();
        dirty = true;
        break;
    case screenswitch::done:
        dirty = true;
        break;
    case screenswitch::waiting:
        break;
    }
}

void sdlhost::events(pollkind) {
    uint64_t t = now();
    if (pumped && t - lastpump < pumpus) return;
    pumped = true;
    lastpump = t;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            requestclose();
            break;
        case SDL_KEYDOWN: {
            SDL_Scancode sc = e.key.keysym.scancode;
            bool enter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
            if (enter && (e.key.keysym.mod & KMOD_ALT)) {
                if (!e.key.repeat) {
                    togglefull();
                    ateenter = true;
                }
                break;
            }
            // A host repeat is one more make code, as the keyboard's typematic.
            if (uint16_t k = set1fromscancode(sc)) presskey(k);
            break;
        }
        case SDL_KEYUP: {
            SDL_Scancode sc = e.key.keysym.scancode;
            if (ateenter && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER)) {
                ateenter = false;
                break;
            }
            if (uint16_t k = set1fromscancode(sc)) releasekey(k);
            break;
        }
        case SDL_MOUSEMOTION: {
            int x, y;
            topage(e.motion.x, e.motion.y, x, y);
            mouseevent(x, y, buttons);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            unsigned bit = e.button.button == SDL_BUTTON_LEFT ? 1u : e.button.button == SDL_BUTTON_RIGHT ? 2u : 0u;
            if (!bit) break;
            buttons = e.type == SDL_MOUSEBUTTONDOWN ? buttons | bit : buttons & ~bit;
            int x, y;
            topage(e.button.x, e.button.y, x, y);
            mouseevent(x, y, buttons);
            break;
        }
        case SDL_WINDOWEVENT:
            dirty = true;  // resized, exposed, shown: paint again
            measure();
            break;
        default:
            break;
        }
    }
    settleswitch();
}

void sdlhost::sleepuntil(uint64_t us) {
    uint64_t t = now();
    if (us <= t) return;
    std::this_thread::sleep_for(std::chrono::microseconds(std::min<uint64_t>(us - t, 1000)));
}

void sdlhost::present() {
    if (!graphics) return;
    if (!shown) {
        SDL_ShowWindow(window);
        shown = true;
        dirty = true;
    }
    shownframergb(frame.data());
    if (!dirty && frame == onscreen) return;  // nothing new to show
    dirty = false;
    onscreen = frame;
    SDL_UpdateTexture(texture, nullptr, frame.data(), screenw * 4);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Rect r = picture();
    SDL_RenderCopy(renderer, texture, nullptr, &r);
    SDL_RenderPresent(renderer);
}

void sdlhost::setgraphics(bool on) {
    graphics = on;
    if (!on && shown) {
        SDL_HideWindow(window);
        shown = false;
    }
}

void sdlhost::warppointer(int x, int y) {
    if (!shown || SDL_GetMouseFocus() != window) return;
    int wx = 0, wy = 0;
    pagetowindow(real, x, y, wx, wy);
    SDL_WarpMouseInWindow(window, wx, wy);
}

}  // namespace

std::unique_ptr<backend> makesdl() {
    auto host = std::make_unique<sdlhost>();
    if (!host->open()) return nullptr;
    return host;
}

}  // namespace machine
