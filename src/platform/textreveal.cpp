#include "platform/textreveal.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

int32_t textseed = 0x1234;

int32_t textrandom(int32_t n) {
    textseed = int32_t(uint32_t(textseed) * 171u + 18999u);
    return int32_t((int64_t(n) * (textseed & 0xFFFF)) >> 16);
}

int32_t revealpage(int32_t y) {
    // The game kept 15 rows from any y, which runs past the screen's bottom
    // below y 105: the page holds the rows that fit.
    return std::clamp((480 - y) / revealrowheight, 1, revealpagelines);
}

namespace {

constexpr int bandbytes = revealbandwidth * revealrowheight;
// Groups of 8 columns; a line wider than the band settles within it.
constexpr int maxgroups = (revealbandwidth + 7) / 8;

// The frame of one step: the line's ink scattered by each group's jitter,
// over the band under it.
void shakeline(const std::vector<uint8_t>& ink, const std::vector<uint8_t>& under, const int32_t* jitter,
               int32_t groups, std::vector<uint8_t>& scattered, std::vector<uint8_t>& frame) {
    std::fill(scattered.begin(), scattered.end(), 0);
    for (int row = 0; row < revealrowheight; ++row)
        for (int col = 0; col < revealbandwidth; ++col) {
            const uint8_t v = ink[size_t(row * revealbandwidth + col)];
            if (!v) continue;
            const int32_t group = std::min(col / 8, groups - 1);
            const int32_t k = jitter[group];
            int32_t to = col + k - textrandom(2 * k);
            if (to < 0 || to >= revealbandwidth) to = col;
            scattered[size_t(row * revealbandwidth + to)] = v;
        }
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = scattered[i] ? scattered[i] : under[i];
}

void revealline(const std::string& line, int32_t x, int32_t y) {
    std::vector<uint8_t> under(bandbytes), ink(bandbytes), scattered(bandbytes), frame(bandbytes);
    grabrectpart(under.data(), x, y, x + revealbandwidth, y + revealrowheight);
    textintobuf(line.c_str(), 255, 0, 0, ink.data(), revealbandwidth, revealrowheight);
    const int32_t groups = std::min((measuretext(line.c_str()) + 7) / 8, maxgroups);
    if (groups <= 0) return;
    int32_t jitter[maxgroups];
    std::fill_n(jitter, maxgroups, 8);
    for (int32_t s = 0; s < groups + 8; ++s) {
        if (s < groups) {
            for (int32_t j = std::max(0, s - 8); j < s; ++j) jitter[j] = std::max(0, jitter[j] - 1);
        } else {
            if (jitter[groups - 1] <= 0) continue;
            for (int32_t j = std::max(0, groups - 8); j < groups; ++j) jitter[j] = std::max(0, jitter[j] - 1);
        }
        shakeline(ink, under, jitter, groups, scattered, frame);
        for (int i = 0; i < 3; ++i) syncretrace();
        blitrectpart(frame.data(), revealbandwidth, revealrowheight, x, y);
    }
}

}  // namespace

void revealtext(int32_t x, int32_t y, const char* text) {
    if (!text) return;
    const int32_t page = revealpage(y);
    int32_t slot = 0;
    const char* p = text;
    while (*p) {
        size_t n = 0;
        while (p[n] && p[n] != '\n' && n < size_t(reveallinechars)) ++n;
        const std::string line(p, n);
        const bool used = n >= 2;
        if (used) {
            revealline(line, x, y + revealrowheight * slot);
            slot = (slot + 1) % page;
            if (slot == 0) {
                getkey();
                std::vector<uint8_t> blank(size_t(revealbandwidth) * size_t(revealrowheight * page), 0);
                blitrectpart(blank.data(), revealbandwidth, revealrowheight * page, x, y);
            }
        }
        p += n;
        // A line cut at 80 characters goes on with the next character; only
        // a real line end is passed over.
        if (*p == '\n') ++p;
    }
}
