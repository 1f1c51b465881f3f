/*
 * Turns a script text into a list of steps and plays that list back against the machine, at most
 * one step at each poll for input. Parsing settles everything that can fail or needs memory of
 * earlier lines: key codes, clamped positions and which mouse buttons are held. Playback then only
 * sends what a step holds and works out when the next one is due. A loaded list starts at once,
 * and the run ends by itself only when the runner is also armed.
 */
#include "platform/machine/script.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "platform/machine/machine.h"

namespace machine {

namespace {

constexpr uint16_t leftshift = 0x2A;
constexpr uint32_t clickholdus = 80000;  // a click holds the button 80 ms, as a hand does
constexpr uint64_t scriptendus = 10000000;

const std::map<std::string, uint16_t>& keynames() {
    // Built on the first call and constant from then on, so the returned reference stays good for
    // the whole run.
    static const std::map<std::string, uint16_t> names = [] {
        std::map<std::string, uint16_t> m{
            {"esc", 0x01},     {"enter", 0x1C},    {"kpenter", 0xE01C}, {"space", 0x39},
            {"tab", 0x0F},     {"backspace", 0x0E}, {"up", 0xE048},     {"down", 0xE050},
            {"left", 0xE04B},  {"right", 0xE04D},  {"shift", leftshift}, {"rshift", 0x36},
            {"ctrl", 0x1D},    {"alt", 0x38},      {"kp0", 0x52},       {"kp1", 0x4F},
            {"kp2", 0x50},     {"kp3", 0x51},      {"kp4", 0x4B},       {"kp5", 0x4C},
            {"kp6", 0x4D},     {"kp7", 0x47},      {"kp8", 0x48},       {"kp9", 0x49},
            {"f11", 0x57},     {"f12", 0x58},      {"home", 0xE047},    {"end", 0xE04F},
            {"pgup", 0xE049},  {"pgdn", 0xE051},   {"ins", 0xE052},     {"del", 0xE053},
        };
        // F1 to F10 are consecutive, 0x3B to 0x44; F11 and F12 do not follow on and so stand in
        // the table above.
        for (int i = 1; i <= 10; ++i) m["f" + std::to_string(i)] = uint16_t(0x3A + i);
        const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
        const uint16_t first[] = {0x10, 0x1E, 0x2C};
        // Codes rise by one along a letter row: 's' is second in its row, so 0x1E + 1 = 0x1F.
        for (int r = 0; r < 3; ++r)
            for (int i = 0; rows[r][i]; ++i) m[std::string(1, rows[r][i])] = uint16_t(first[r] + i);
        for (int d = 1; d <= 9; ++d) m[std::to_string(d)] = uint16_t(0x01 + d);
        m["0"] = 0x0B;
        return m;
    }();
    return names;
}

// The key and shift state that type a character on a US keyboard.
bool typedkey(char c, uint16_t& key, bool& shift) {
    // The three lists run in parallel: an index into either string picks the key in punct. '?' is
    // at index 10 of shifted, so it becomes 0x35 with shift. A character added to one list needs
    // its partners in the others.
    static const std::string plain = "-=[];'`\\,./";
    static const std::string shifted = "_+{}:\"~|<>?";
    static const uint16_t punct[] = {0x0C, 0x0D, 0x1A, 0x1B, 0x27, 0x28, 0x29, 0x2B, 0x33, 0x34, 0x35};
    static const std::string shifteddigits = ")!@#$%^&*(";  // over 0 1 2 ... 9
    shift = false;
    if (c >= 'A' && c <= 'Z') {
        shift = true;
        c = char(c - 'A' + 'a');
    }
    if (c == ' ') {
        key = 0x39;
        return true;
    }
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
        key = scriptkey(std::string(1, c));
        return true;
    }
    if (size_t i = plain.find(c); i != std::string::npos) {
        key = punct[i];
        return true;
    }
    if (size_t i = shifted.find(c); i != std::string::npos) {
        key = punct[i];
        shift = true;
        return true;
    }
    // The index is the digit itself: '%' is at 5, so it is typed as shift and the key "5", 0x06.
    if (size_t i = shifteddigits.find(c); i != std::string::npos) {
        key = scriptkey(std::to_string(i));
        shift = true;
        return true;
    }
    return false;
}

// Extended keys get the prefix 0xE0 before press and release alike, and a release sets bit 7 of
// the code. Up (0xE048) gives E0 48 pressed and E0 C8 released.
std::vector<uint8_t> keybytes(uint16_t key, bool release) {
    std::vector<uint8_t> b;
    if ((key & 0xFF00) == 0xE000) b.push_back(0xE0);
    b.push_back(uint8_t((key & 0x7F) | (release ? 0x80 : 0)));
    return b;
}

bool number(const std::string& s, long lo, long hi, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // Trailing characters fail, so "12x" is no number. On overflow strtol returns the limit of
    // long, which the range check turns away for the ranges used here. out is written only on
    // success.
    if (*end || v < lo || v > hi) return false;
    out = v;
    return true;
}

// A shot's name becomes a file name in the shots folder: no folders, no
// climbing out of it.
bool goodshotname(const std::string& n) {
    // Refusing a leading dot rules out "..", and the character test below rules out slashes.
    if (n.empty() || n[0] == '.') return false;
    return std::all_of(n.begin(), n.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    });
}

std::string trim(const std::string& s) {
    // '\r' counts as blank so that scripts with CRLF line ends parse too.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

uint16_t scriptkey(const std::string& name) {
    std::string n = name;
    // Names match in any case. The character goes through unsigned char because tolower is
    // undefined for negative values.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    auto it = keynames().find(n);
    return it == keynames().end() ? 0 : it->second;
}

// Stops at the first bad line. out then still holds the steps made before the failure, so use it
// only when true comes back.
bool parsescript(const std::string& text, std::vector<scriptstep>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string raw;
    unsigned buttons = 0;  // as the steps leave them
    int lineno = 0;
    while (std::getline(in, raw)) {
        ++lineno;
        // The comment is cut before the command is known, so a '#' also ends the text of a type
        // command.
        std::string line = trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string cmd;
        words >> cmd;
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineno) + ": " + why;
            return false;
        };
        scriptstep s;
        s.line = lineno;
        if (cmd == "wait") {
            long n = 0;
            if (args.size() != 1 || !number(args[0], 0, 1000000, n)) return fail("wait needs a number of ticks");
            s.what = scriptstep::wait;
            s.ticks = uint32_t(n);
            out.push_back(s);
        } else if (cmd == "key" || cmd == "down" || cmd == "up") {
            uint16_t k = args.size() == 1 ? scriptkey(args[0]) : 0;
            if (!k) return fail("unknown key '" + (args.empty() ? std::string() : args[0]) + "'");
            s.what = scriptstep::keys;
            // "key" passes through both branches and makes two steps, so its press and release
            // fall on different polls.
            if (cmd != "up") {
                s.bytes = keybytes(k, false);
                out.push_back(s);
            }
            if (cmd != "down") {
                s.bytes = keybytes(k, true);
                out.push_back(s);
            }
        } else if (cmd == "chord") {
            // Both keys down and up again in one step, so within one poll:
            // the first held around a tap of the second.
            uint16_t held = args.size() == 2 ? scriptkey(args[0]) : 0, tapped = args.size() == 2 ? scriptkey(args[1]) : 0;
            if (!held || !tapped) return fail("chord needs two keys");
            s.what = scriptstep::keys;
            // "chord alt tab" sends 38 0F 8F B8.
            for (auto [k, up] : {std::pair{held, false}, {tapped, false}, {tapped, true}, {held, true}}) {
                std::vector<uint8_t> b = keybytes(k, up);
                s.bytes.insert(s.bytes.end(), b.begin(), b.end());
            }
            out.push_back(s);
        } else if (cmd == "type") {
            // Taken from the line, not from args, to keep runs of spaces inside the text; 4 is the
            // length of "type".
            std::string t = trim(line.substr(4));
            if (t.empty()) return fail("type needs a text");
            s.what = scriptstep::keys;
            for (char c : t) {
                uint16_t k = 0;
                bool shift = false;
                if (!typedkey(c, k, shift)) return fail(std::string("cannot type '") + c + "'");
                // Shift goes down and up around each character that needs it: "Hi" makes six
                // steps, four for 'H' and two for 'i'.
                if (shift) {
                    s.bytes = keybytes(leftshift, false);
                    out.push_back(s);
                }
                s.bytes = keybytes(k, false);
                out.push_back(s);
                s.bytes = keybytes(k, true);
                out.push_back(s);
                if (shift) {
                    s.bytes = keybytes(leftshift, true);
                    out.push_back(s);
                }
            }
        } else if (cmd == "move" || cmd == "click" || cmd == "rclick" || cmd == "press" || cmd == "release") {
            long x = 0, y = 0;
            if (args.size() != 2 || !number(args[0], -100000, 100000, x) || !number(args[1], -100000, 100000, y))
                return fail(cmd + " needs X and Y");
            s.what = scriptstep::mouse;
            // Positions off the screen are accepted and moved to its nearest edge.
            s.x = int(std::clamp(x, 0L, long(screenw - 1)));
            s.y = int(std::clamp(y, 0L, long(screenh - 1)));
            unsigned bit = cmd == "rclick" ? 2u : 1u;
            if (cmd == "move") {
                s.buttons = buttons;
                out.push_back(s);
            } else if (cmd == "press" || cmd == "release") {
                buttons = cmd == "press" ? buttons | bit : buttons & ~bit;
                s.buttons = buttons;
                out.push_back(s);
            } else {
                // Other held buttons stay down: with the left one pressed, rclick sends 3 and then
                // 1.
                s.buttons = buttons | bit;
                s.holdus = clickholdus;  // the game sees the button down at one poll at least
                out.push_back(s);
                s.holdus = 0;
                s.buttons = buttons & ~bit;
                out.push_back(s);
                // A click ends an earlier press of the same button, for the lines that follow as
                // well.
                buttons &= ~bit;
            }
        } else if (cmd == "shot") {
            if (args.size() != 1 || !goodshotname(args[0]))
                return fail("shot needs a plain name (letters, digits, '_', '-', '.')");
            s.what = scriptstep::shot;
            s.name = args[0];
            out.push_back(s);
        } else if (cmd == "close") {
            if (!args.empty()) return fail("close takes nothing");
            s.what = scriptstep::close;
            out.push_back(s);
        } else {
            return fail("unknown command '" + cmd + "'");
        }
    }
    return true;
}

// The first step is due at once. Whether the runner is armed is left as it was.
void scriptrunner::load(std::vector<scriptstep> s, uint64_t now) {
    steps = std::move(s);
    next = 0;
    readyat = now;
    ended = false;
    endedat = 0;
}

void scriptrunner::inputpoll(uint64_t now) {
    if (now < readyat) return;
    if (next < steps.size()) {
        const scriptstep& s = steps[next++];
        run(s);
        // A tick is 50000/3 us, so 3 ticks wait 50000 us. The product needs 64 bits: 1000000 ticks
        // give 5e10 before the division. Time counts from this poll, so a late poll delays all
        // later steps.
        readyat = now + (s.what == scriptstep::wait ? uint64_t(s.ticks) * 50000 / 3 : s.holdus);
        return;
    }
    if (!armed) return;
    // The countdown starts at the first armed poll after the last step's own delay has passed, so
    // a closing wait is not counted in it.
    if (!ended) {
        ended = true;
        endedat = now;
    }
    if (now - endedat >= scriptendus) {
        std::fprintf(stderr, "script ended\n");
        dosexit(3);
    }
}

void scriptrunner::run(const scriptstep& s) {
    switch (s.what) {
    case scriptstep::wait:
        // Nothing to send; inputpoll turns the ticks into the delay.
        break;
    case scriptstep::keys:
        for (uint8_t b : s.bytes) pushscanbyte(b);
        break;
    case scriptstep::mouse:
        mouseevent(s.x, s.y, s.buttons);
        break;
    case scriptstep::close:
        requestclose();
        break;
    case scriptstep::shot: {
        const char* dir = std::getenv("KELVORIN_SHOTS");
        // An empty variable counts as unset, and the picture then goes to the current directory. A
        // failed write is only reported, and the script goes on.
        std::string path = dir && *dir ? std::string(dir) + "/" + s.name + ".png" : s.name + ".png";
        if (!writeshownpng(path)) std::fprintf(stderr, "shot %s: cannot write %s\n", s.name.c_str(), path.c_str());
        break;
    }
    }
}

}  // namespace machine
