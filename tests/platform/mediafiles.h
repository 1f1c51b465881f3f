// Small hand-made picture sets, sprite sets and fonts for the readers'
// tests, written to temporary files. Independent of the forge on purpose:
// the forge's own output is checked in tests/forge.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace mediafiles {

using bytes = std::vector<uint8_t>;

inline void put32(bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// An LZSS stream of literals only, ended properly.
inline bytes literals(const bytes& data) {
    bytes out;
    uint32_t cur = 0;
    int used = 0;
    auto put = [&](uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i) {
            cur |= ((v >> i) & 1u) << (31 - used);
            if (++used == 32) put32(out, cur), cur = 0, used = 0;
        }
    };
    for (uint8_t b : data) put(0, 1), put(b, 8);
    put(1, 1), put(0, 22);
    if (used) put32(out, cur);
    put32(out, 0);
    return out;
}

struct picture {
    int32_t x = 0, y = 0, w = 0, h = 0;
    bytes pixels;
};

inline bytes palettebytes(uint8_t fill = 7) {
    bytes p(768, fill);
    return p;
}

// A "lastcom" set; offsets from its own first byte.
inline bytes finset(const std::vector<picture>& pics, const bytes& pal = palettebytes()) {
    bytes out{'l', 'a', 's', 't', 'c', 'o', 'm'};
    out.insert(out.end(), pal.begin(), pal.end());
    put32(out, uint32_t(pics.size()));
    std::vector<bytes> data;
    for (const picture& p : pics) data.push_back(literals(p.pixels));
    uint32_t offset = uint32_t(779 + 24 * pics.size());
    for (size_t i = 0; i < pics.size(); ++i) {
        for (int32_t v : {pics[i].x, pics[i].y, pics[i].w, pics[i].h}) put32(out, uint32_t(v));
        put32(out, offset);
        put32(out, uint32_t(data[i].size()));
        offset += uint32_t(data[i].size());
    }
    for (const bytes& d : data) out.insert(out.end(), d.begin(), d.end());
    return out;
}

// A file in the test's working folder, removed at the end of the scope.
struct tempfile {
    std::string name;
    tempfile(std::string n, const bytes& content) : name(std::move(n)) {
        std::filesystem::path p(name);
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
        FILE* f = std::fopen(name.c_str(), "wb");
        if (f) {
            if (!content.empty()) std::fwrite(content.data(), 1, content.size(), f);
            std::fclose(f);
        }
    }
    ~tempfile() { std::filesystem::remove(name); }
    tempfile(const tempfile&) = delete;
    tempfile& operator=(const tempfile&) = delete;
};

// A .fnt image: glyph widths given per code (33 + i); each glyph's ink is
// its whole first column, so a glyph's place shows on the page.
inline bytes fntfile(int rows, const std::vector<int>& widths) {
    bytes out;
    put32(out, uint32_t(widths.size()));
    out.push_back(uint8_t(rows));
    for (int w : widths) {
        out.push_back(uint8_t(w));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < w; ++c) out.push_back(c == 0 ? 1 : 0);
    }
    return out;
}

struct sprite {
    int32_t x = 0, y = 0, w = 0, h = 0;
    bytes rows;  // run-length rows
};

// Solid rows of one colour: 0x0B w colour... 0x00 per row.
inline bytes solidrows(int w, int h, uint8_t colour) {
    bytes r;
    for (int y = 0; y < h; ++y) {
        r.push_back(0x0B);
        r.push_back(uint8_t(w));
        r.insert(r.end(), size_t(w), colour);
        r.push_back(0x00);
    }
    return r;
}

// A "sprites" set.
inline bytes sprset(const std::vector<sprite>& frames, const bytes& pal = palettebytes()) {
    bytes out{'s', 'p', 'r', 'i', 't', 'e', 's'};
    out.insert(out.end(), pal.begin(), pal.end());
    put32(out, uint32_t(frames.size()));
    for (const sprite& f : frames) {
        for (int32_t v : {f.x, f.y, f.w, f.h}) put32(out, uint32_t(v));
        put32(out, uint32_t(f.rows.size()));
        out.insert(out.end(), f.rows.begin(), f.rows.end());
    }
    return out;
}

inline void set32(bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

}  // namespace mediafiles
