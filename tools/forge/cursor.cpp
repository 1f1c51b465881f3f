// spr\m2.spr: the mouse cursor. Frame 5 the pointer (its tip the top-left
// pixel, the hot spot of every frame), frame 21 the hourglass, frames 0-4 and
// 6-19 a spinning ring shown during long computer turns, frame 20 unused.
// Every frame is at most 20 x 20 at offsets (0,0), drawn only in the cursor
// entries 248-254, and transparent through skips.
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "forge.h"
#include "palette.h"
#include "sprwriter.h"

namespace {

// The cursor entries of the master palette.
constexpr uint8_t ink = 248;     // black outline
constexpr uint8_t paper = 249;   // white body
constexpr uint8_t light = 250;   // light grey
constexpr uint8_t dark = 251;    // dark grey
constexpr uint8_t gold = 252;    // the sand
constexpr uint8_t bronze = 253;  // the hourglass frame
constexpr uint8_t blue = 254;    // the spinner's head

constexpr uint8_t clear = 0;  // a pixel left out (becomes a skip)

// A frame from rows of text: '#' outline, 'W' white, 'l' light grey,
// 'd' dark grey, 'g' gold, 'b' bronze, 'B' blue, anything else clear.
forge::sprimage fromtext(std::initializer_list<std::string_view> rows) {
    int h = int(rows.size()), w = 0;
    for (auto r : rows) w = std::max(w, int(r.size()));
    forge::bytes px(size_t(w * h), clear);
    int y = 0;
    for (auto r : rows) {
        for (int x = 0; x < int(r.size()); ++x) {
            uint8_t c = clear;
            switch (r[size_t(x)]) {
                case '#': c = ink; break;
                case 'W': c = paper; break;
                case 'l': c = light; break;
                case 'd': c = dark; break;
                case 'g': c = gold; break;
                case 'b': c = bronze; break;
                case 'B': c = blue; break;
                default: break;
            }
            px[size_t(y * w + x)] = c;
        }
        ++y;
    }
    return forge::sprimage::keyed(w, h, std::move(px), clear);
}

forge::sprimage pointer() {
    return fromtext({
        "#",
        "##",
        "#W#",
        "#WW#",
        "#WWW#",
        "#WWWW#",
        "#WWWWW#",
        "#WWWWWW#",
        "#WWWWWWl#",
        "#WWWWWWWl#",
        "#WWWWWWWll#",
        "#WWWWWWl####",
        "#WWW#WWl#",
        "#Wl# #WWl#",
        "#l#  #WWl#",
        "##    #WWl#",
        "#     #WWl#",
        "       #Wl#",
        "        ##",
    });
}

forge::sprimage hourglass() {
    return fromtext({
        "bbbbbbbbbbbbbb",
        "bllllllllllllb",
        "bbbbbbbbbbbbbb",
        " #WggggggggW# ",
        " #WggggggggW# ",
        "  #WggggggW#  ",
        "   #WggggW#   ",
        "    #WggW#    ",
        "     #gg#     ",
        "     #Wg#     ",
        "     #Wg#     ",
        "    #WWgW#    ",
        "   #WWWgWW#   ",
        "  #WWWWgWWW#  ",
        " #WWWWggggWW# ",
        " #gggggggggg# ",
        "bbbbbbbbbbbbbb",
        "bllllllllllllb",
        "bbbbbbbbbbbbbb",
    });
}

// A ring of light with a bright head running round it, step k of n.
forge::sprimage spinner(int k, int n) {
    constexpr int size = 20;
    constexpr double centre = 9.5, inner = 4.5, outer = 8.5;
    const double twopi = 2 * std::numbers::pi;
    const double head = twopi * k / n;
    forge::bytes px(size * size, clear);
    auto inring = [&](int x, int y) {
        double r = std::hypot(x - centre, y - centre);
        return r >= inner && r <= outer;
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (!inring(x, y)) continue;
            double a = std::atan2(y - centre, x - centre);
            // How far behind the head this pixel lies, going clockwise.
            double behind = std::fmod(head - a + 2 * twopi, twopi);
            uint8_t c = dark;
            if (behind < 0.55)
                c = paper;
            else if (behind < 1.3)
                c = blue;
            else if (behind < 2.3)
                c = light;
            px[size_t(y * size + x)] = c;
        }
    // A black rim on both edges of the ring, so it reads on any ground.
    forge::bytes rimmed = px;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (px[size_t(y * size + x)] != clear) continue;
            bool touches = false;
            for (int dy = -1; dy <= 1 && !touches; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < size && ny < size && px[size_t(ny * size + nx)] != clear) {
                        touches = true;
                        break;
                    }
                }
            if (touches) rimmed[size_t(y * size + x)] = ink;
        }
    return forge::sprimage::keyed(size, size, std::move(rimmed), clear);
}

}  // namespace

FORGE_STEP(cursorset) {
    constexpr int busyframes = 19;
    std::vector<forge::sprimage> frames(22);
    int step = 0;
    for (int i = 0; i < 20; ++i) {
        if (i == 5) continue;
        frames[size_t(i)] = spinner(step++, busyframes);
    }
    frames[5] = pointer();
    frames[20] = pointer();  // not shown by the game, but the set holds it
    frames[21] = hourglass();
    out.write("spr\\m2.spr", forge::spriteset(frames));
}
