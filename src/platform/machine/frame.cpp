// What the monitor sees: video memory through the pixel mask and the DAC.
#include <png.h>

#include <array>
#include <vector>

#include "platform/machine/state.h"

namespace machine {

namespace {

// The top two bits are repeated in the low two, so the 6-bit range fills 8 bits: 0 stays 0, 32
// gives 128 | 2 = 130, and 63 gives 252 | 3 = 255. A v above 63 would spill into the neighbouring
// component.
uint32_t widen(uint8_t v) { return uint32_t(v << 2 | v >> 4); }

std::array<uint32_t, 256> colours() {
    const videostate& v = ms().video;
    std::array<uint32_t, 256> lut;
    for (int i = 0; i < 256; ++i) {
        // The mask works on the pixel value, not the colour: with mask 0x0F, pixel 0x13 shows DAC
        // entry 3.
        const rgb6& e = v.dac[uint8_t(i & v.mask)];
        lut[size_t(i)] = widen(e.r) << 16 | widen(e.g) << 8 | widen(e.b);
    }
    return lut;
}

}  // namespace

void pagergb(uint32_t offset, uint32_t* out) {
    const std::array<uint32_t, 256> lut = colours();
    sizevram();
    const std::vector<uint8_t>& mem = ms().video.vram;
    size_t pitch = ms().video.pitch;
    // One past the last byte read. The last row counts only its visible screenw bytes, so a wider
    // pitch may end beyond memory.
    size_t last = size_t(offset) + (screenh - 1) * pitch + screenw;
    if (last <= mem.size()) {
        for (int y = 0; y < screenh; ++y) {
            const uint8_t* row = mem.data() + offset + size_t(y) * pitch;
            uint32_t* o = out + size_t(y) * screenw;
            for (int x = 0; x < screenw; ++x) o[x] = lut[row[x]];
        }
        return;
    }
    // A start near the end of memory: what lies beyond reads as 0.
    for (int y = 0; y < screenh; ++y)
        for (int x = 0; x < screenw; ++x) {
            size_t at = size_t(offset) + size_t(y) * pitch + size_t(x);
            // The 0 is a pixel value and still goes through the table, so it shows DAC entry 0,
            // which need not be black.
            out[size_t(y) * screenw + size_t(x)] = lut[at < mem.size() ? mem[at] : 0];
        }
}

void shownframergb(uint32_t* out) { pagergb(ms().video.start, out); }

bool writeshownpng(const std::string& path) { return writepagepng(ms().video.start, path); }

bool writepagepng(uint32_t offset, const std::string& path) {
    std::vector<uint32_t> frame(size_t(screenw) * screenh);
    pagergb(offset, frame.data());
    std::vector<uint8_t> rgb(frame.size() * 3);
    for (size_t i = 0; i < frame.size(); ++i) {
        // Shifts take the bytes out in R, G, B order whatever the host's byte order.
        rgb[3 * i] = uint8_t(frame[i] >> 16);
        rgb[3 * i + 1] = uint8_t(frame[i] >> 8);
        rgb[3 * i + 2] = uint8_t(frame[i]);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = screenw;
    image.height = screenh;
    image.format = PNG_FORMAT_RGB;
    // Rows are packed, so the stride is screenw * 3; RGB needs no colour map, hence the null.
    bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), screenw * 3, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

}  // namespace machine
