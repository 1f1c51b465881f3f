/*
 * Turns indexed frames into sprite images and packs them into one file in the order given. Offsets
 * carry over, and the opaque mask is derived from index 0 alone.
 */
#include "art/output.h"

namespace art {

forge::sprimage tosprite(const frame& f) {
    forge::sprimage s;
    s.x = f.x, s.y = f.y, s.w = f.w, s.h = f.h;
    s.pixels.assign(f.px.begin(), f.px.end());
    s.opaque.resize(f.px.size());
    for (size_t i = 0; i < f.px.size(); ++i) s.opaque[i] = f.px[i] != 0;
    return s;
}

void writesprites(const forge::output& out, std::string_view dospath, const std::vector<frame>& frames) {
    std::vector<forge::sprimage> s;
    s.reserve(frames.size());
    for (auto& f : frames) s.push_back(tosprite(f));
    out.write(dospath, forge::spriteset(s));
}

}  // namespace art
