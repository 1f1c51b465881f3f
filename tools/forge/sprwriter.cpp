#include "sprwriter.h"

#include <stdexcept>
#include <string>

#include "platform/sprite.h"

namespace forge {

sprimage sprimage::keyed(int w, int h, bytes pixels, uint8_t key, int x, int y) {
    sprimage s;
    s.x = x;
    s.y = y;
    s.w = w;
    s.h = h;
    s.opaque.resize(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) s.opaque[i] = pixels[i] != key;
    s.pixels = std::move(pixels);
    return s;
}

namespace {

void check(const sprimage& f) {
    if (f.w < 1 || f.w > 255 || f.h < 1 || f.h > 255)
        throw std::invalid_argument("sprite frame size out of 1..255");
    if (f.x < -128 || f.x > 127 || f.y < -128 || f.y > 127)
        throw std::invalid_argument("sprite frame offset out of -128..127");
    size_t n = size_t(f.w) * size_t(f.h);
    if (f.pixels.size() != n || (!f.opaque.empty() && f.opaque.size() != n))
        throw std::invalid_argument("sprite frame pixel count is not w x h");
}

// Rows straight from the mask: runs alternate between skip and copy, each
// at most w (so at most 255) long; a row starts with a copy when its first
// pixel is drawn and ends with a skip when its last is not.
bytes maskrows(const sprimage& f) {
    bytes out;
    for (int r = 0; r < f.h; ++r) {
        const uint8_t* px = f.pixels.data() + size_t(r) * size_t(f.w);
        auto drawn = [&](int c) { return f.opaque.empty() || f.opaque[size_t(r) * size_t(f.w) + size_t(c)] != 0; };
        int c = 0;
        while (c < f.w) {
            bool on = drawn(c);
            int e = c;
            while (e < f.w && drawn(e) == on) ++e;
            out.push_back(on ? spritecopy : spriteskip);
            out.push_back(uint8_t(e - c));
            if (on) out.insert(out.end(), px + c, px + e);
            c = e;
        }
        out.push_back(spriteend);
    }
    return out;
}

}  // namespace

// The game's encodesprite takes the first pixel's colour as transparent.
// When the first pixel is clear and some colour is unused by the drawn
// pixels, the clear pixels get that colour and encodesprite makes the rows;
// otherwise (a drawn first pixel) the rows come from the mask directly, in
// the same form.
bytes encoderows(const sprimage& f) {
    check(f);
    bool firstclear = !f.opaque.empty() && f.opaque[0] == 0;
    if (firstclear) {
        bool used[256] = {};
        for (size_t i = 0; i < f.pixels.size(); ++i)
            if (f.opaque[i]) used[f.pixels[i]] = true;
        int key = 0;
        while (key < 256 && used[key]) ++key;
        if (key < 256) {
            bytes img(f.pixels);
            for (size_t i = 0; i < img.size(); ++i)
                if (!f.opaque[i]) img[i] = uint8_t(key);
            return encodesprite(img.data(), f.w, f.h);
        }
    }
    return maskrows(f);
}

bytes spriteset(const std::vector<sprimage>& frames, const palette& pal) {
    bytes out;
    putbytes(out, "sprites");
    out.insert(out.end(), pal.begin(), pal.end());
    put32(out, uint32_t(frames.size()));
    for (const sprimage& f : frames) {
        bytes rows = encoderows(f);
        put32(out, uint32_t(f.x));
        put32(out, uint32_t(f.y));
        put32(out, uint32_t(f.w));
        put32(out, uint32_t(f.h));
        put32(out, uint32_t(rows.size()));
        out.insert(out.end(), rows.begin(), rows.end());
    }
    return out;
}

}  // namespace forge
