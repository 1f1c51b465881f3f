/*
 * Lays frames out in a grid and saves them as a PNG in the folder KELVORIN_ARTSHEETS names.
 * writesheet paints the RGB pixels, encodepng wraps them in uncompressed zlib blocks, and chunk
 * adds the length and checksum to each part, so no compression library is needed.
 */
#include "art/sheet.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "palette.h"

namespace art {

namespace {

uint32_t crc(const uint8_t* p, size_t n, uint32_t c = 0xFFFFFFFFu) {
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // The subtraction gives all ones when the low bit is set, else zero, so the polynomial is
        // applied without a branch. The final inversion is left to chunk.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return c;
}

void be32(std::vector<uint8_t>& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    be32(out, uint32_t(data.size()));
    // Taken after the length is written, because a PNG checksum covers the type and data only.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    be32(out, crc(out.data() + start, out.size() - start) ^ 0xFFFFFFFFu);
}

}  // namespace

std::vector<uint8_t> encodepng(int w, int h, const std::vector<uint8_t>& rgb) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < h; ++y) {
        // Each PNG row begins with its filter type; 0 means unfiltered.
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + ptrdiff_t(y) * w * 3, rgb.begin() + ptrdiff_t(y + 1) * w * 3);
    }
    std::vector<uint8_t> z{0x78, 0x01};
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
    for (size_t i = 0; i < raw.size() || i == 0; i += 65535) {
        // A stored block's length has 16 bits, so 70000 bytes make blocks of 65535 and 4465. The
        // header is a last-block flag, the length with its low byte first, then the length's
        // complement.
        size_t n = std::min<size_t>(65535, raw.size() - i);
        z.push_back(i + n >= raw.size() ? 1 : 0);
        z.push_back(uint8_t(n)), z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n)), z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + ptrdiff_t(i), raw.begin() + ptrdiff_t(i + n));
        if (raw.empty()) break;
    }
    be32(z, (b << 16) | a);
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> ihdr;
    be32(ihdr, uint32_t(w)), be32(ihdr, uint32_t(h));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

void writesheet(const std::string& name, const std::vector<frame>& frames, int columns, int zoom,
                const forge::palette* palp) {
    const char* dir = std::getenv("KELVORIN_ARTSHEETS");
    if (!dir || !*dir || frames.empty()) return;
    int cw = 1, ch = 1;
    for (auto& f : frames) cw = std::max(cw, f.w), ch = std::max(ch, f.h);
    cw = cw * zoom + 4, ch = ch * zoom + 4;
    // Rounds up so a part-filled row still gets room: 138 frames in 15 columns need 152 / 15 = 10
    // rows.
    int rows = (int(frames.size()) + columns - 1) / columns;
    int w = cw * columns, h = ch * rows;
    std::vector<uint8_t> rgb(size_t(w * h * 3), 40);
    const auto& pal = palp ? *palp : forge::gamepalette();
    for (size_t n = 0; n < frames.size(); ++n) {
        const frame& f = frames[n];
        int ox = int(n % size_t(columns)) * cw + 2, oy = int(n / size_t(columns)) * ch + 2;
        for (int y = 0; y < f.h * zoom; ++y)
            for (int x = 0; x < f.w * zoom; ++x) {
                uint8_t* p = &rgb[size_t(((oy + y) * w + ox + x) * 3)];
                int v = f.at(x / zoom, y / zoom);
                if (v == 0) {
                    // Clear pixels show as a grey checkerboard, so that they can't be taken for
                    // black ones.
                    uint8_t g = ((x / 4 + y / 4) & 1) ? 90 : 120;
                    p[0] = p[1] = p[2] = g;
                    continue;
                }
                // Stretches 6 bits to 8: 63 becomes 255 and 32 becomes 129. The cap at 63 keeps
                // the result within a byte.
                for (int k = 0; k < 3; ++k) p[k] = uint8_t(std::min(63, int(pal[size_t(v * 3 + k)])) * 255 / 63);
            }
    }
    std::filesystem::create_directories(dir);
    std::ofstream out(std::filesystem::path(dir) / (name + ".png"), std::ios::binary);
    auto png = encodepng(w, h, rgb);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

}  // namespace art
