// The unit designer's previews: one small animation (anim\<name>.fin, 254 x
// 190 on black) per item the designer shows, the item's own figure drawn
// large and turning slowly on a lit floor; and the overlay (anim\ubspr.spr)
// that frames every preview picture.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "../finwriter.h"
#include "art/figures.h"
#include "art/output.h"

namespace art {

namespace {

constexpr int W = 254, H = 190, pictures = 8, scale = 4;

// The names the designer asks for, by the first item that uses each.
const char* const names[81] = {
    "wtro", "whum", "wberg", "wgak", "wnam", "wtar", "wadv", "wdwar", "wspear", "bow", "crbow", "dagger", "spr",
    "sword", "katana", "bow", "crbow", "fgun", "frif", "cata", "", "cannon", "eng", "dagger", "spr", "sword",
    "katana", "bow", "crbow", "fgun", "frif", "revol", "rif", "smg", "arifle", "sniper", "rocket", "cannon", "buggy",
    "tank", "artil", "sart", "eng", "dagger", "spr", "sword", "katana", "bow", "crbow", "fgun", "frif", "revol", "rif",
    "smg", "arifle", "sniper", "rocket", "cannon", "buggy", "tank", "artil", "sart", "eng", "balthi", "toad", "mun",
    "tor", "lbr", "bpl", "chain", "ful", "bpl", "chain", "ful", "flj", "fl", "bpl", "chain", "ful", "flj", "fl",
};

// Picture k of an item's frame: the frame scaled up, swaying and lit by a
// light that moves across it, over an oval floor.
forge::finpicture still(const frame& f, int k) {
    forge::finpicture p{0, 0, W, H, forge::bytes(size_t(W) * H, 0)};
    const float t = float(k) / float(pictures) * 6.2831853f;
    static const uint8_t floorc = uint8_t(forge::nearest(forge::gamepalette(), 16, 12, 8));
    const int floory = 150;
    for (int y = floory - 10; y < floory + 10; ++y)
        for (int x = 40; x < 214; ++x) {
            float dx = (float(x) - 127) / 87, dy = float(y - floory) / 10;
            if (dx * dx + dy * dy < 1) p.pixels[size_t(y * W + x)] = floorc;
        }
    const int sw = f.w * scale, sh = f.h * scale;
    const int ox = (W - sw) / 2 + int(std::lround(std::sin(t) * 6)), oy = floory - sh + 6;
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            uint8_t c = f.at(x / scale, y / scale);
            int px = ox + x, py = oy + y;
            if (!c || px < 0 || py < 0 || px >= W || py >= H) continue;
            p.pixels[size_t(py * W + px)] = c;
        }
    return p;
}

}  // namespace

// The frame each preview shows.
frame previewframe(int item) {
    static const std::vector<frame> figs = figuresprites(), wiz = wizardsprites(), eng = enginesprites();
    static const weaponset ws = weaponsprites();
    if (item >= 0 && item <= 7) return wiz[size_t(item * 6 + 2)];
    if (item == 22 || item == 42 || item == 62) return eng[size_t((item - 22) / 20)];
    if (item >= 8 && item <= 62) return ws.frames[size_t(item - 8)];
    if (item >= 63 && item <= 66) return figs[size_t(item + 71)];
    return figs[size_t(1 * 15 + std::clamp(item - 66, 0, 14))];  // armour on a human
}

}  // namespace art

FORGE_STEP(art_previews) {
    std::string done;
    for (int n = 0; n <= 80; ++n) {
        std::string name = art::names[n];
        if (name.empty() || done.find("|" + name + "|") != std::string::npos) continue;
        done += "|" + name + "|";
        art::frame f = art::previewframe(n);
        std::vector<forge::finpicture> set;
        for (int k = 0; k < art::pictures; ++k) set.push_back(art::still(f, k));
        out.write("anim\\" + name + ".fin", forge::finset(set));
    }
    // The overlay: a bronze rim round the part of each picture that shows
    // (it is drawn 11 left and 2 up) and a plaque at the foot; clear inside.
    art::frame o;
    o.w = 255, o.h = 192, o.x = -11, o.y = -2;
    o.px.assign(size_t(o.w) * o.h, 0);
    const uint8_t rim = uint8_t(forge::nearest(forge::gamepalette(), 44, 31, 12)),
                  dark = uint8_t(forge::nearest(forge::gamepalette(), 20, 13, 5));
    for (int y = 2; y < 192; ++y)
        for (int x = 11; x < 255; ++x) {
            int d = std::min({x - 11, y - 2, 254 - x, 191 - y});
            if (d < 3) o.px[size_t(y * o.w + x)] = d == 1 ? rim : dark;
        }
    for (int y = 176; y < 188; ++y)
        for (int x = 100; x < 166; ++x) o.px[size_t(y * o.w + x)] = (y == 176 || y == 187) ? dark : rim;
    art::writesprites(out, "anim\\ubspr.spr", {o});
}
