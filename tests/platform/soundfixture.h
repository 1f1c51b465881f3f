// Small helpers for the sound and CD tests: WAV images, banks and disc
// folders written to a temporary folder, and ticks of machine time.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/machine/machine.h"

namespace soundfixture {

using bytes = std::vector<uint8_t>;

inline void put16(bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void put32(bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
inline void puttag(bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
}

// A mono WAV image of n samples: 8-bit (value each sample, or a full-scale
// square when value < 0) or 16-bit at the given rate.
inline bytes wav(int n, int value = 200, int rate = 11025, int bits = 8, int channels = 1) {
    bytes b;
    int bps = bits / 8 * channels;
    puttag(b, "RIFF");
    put32(b, uint32_t(36 + n * bps));
    puttag(b, "WAVE");
    puttag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, uint32_t(channels));
    put32(b, uint32_t(rate));
    put32(b, uint32_t(rate * bps));
    put16(b, uint32_t(bps));
    put16(b, uint32_t(bits));
    puttag(b, "data");
    put32(b, uint32_t(n * bps));
    for (int i = 0; i < n * channels; ++i) {
        int v = value < 0 ? ((i / 20) % 2 ? 255 : 0) : value;
        if (bits == 8)
            b.push_back(uint8_t(v));
        else
            put16(b, uint32_t(uint16_t(int16_t((v - 128) * 256))));
    }
    return b;
}

// A WAV image whose whole length (header included) is length bytes.
inline bytes wavoflength(int length) { return wav(length - 44); }

// "wavfile", the count, the index, the images.
inline bytes bank(const std::vector<bytes>& images) {
    bytes b = {'w', 'a', 'v', 'f', 'i', 'l', 'e'};
    put32(b, uint32_t(images.size()));
    uint32_t offset = uint32_t(11 + 9 * images.size());
    for (const bytes& im : images) {
        put32(b, offset);
        put32(b, uint32_t(im.size()));
        b.push_back(0);
        offset += uint32_t(im.size());
    }
    for (const bytes& im : images) b.insert(b.end(), im.begin(), im.end());
    return b;
}

struct tempdir {
    std::filesystem::path path;
    explicit tempdir(const std::string& name) {
        path = std::filesystem::temp_directory_path() /
               ("kelvorin_" + name + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~tempdir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string write(const std::string& name, const bytes& data) const {
        auto p = path / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        return p.string();
    }
};

// Lets n clock ticks pass.
inline void ticks(uint64_t n) {
    uint64_t end = machine::tickcount() + n;
    while (machine::tickcount() < end) machine::idle();
}

}  // namespace soundfixture
