// Bits put most significant first into little-endian 32-bit words, as the
// film and animation decoders read them: for building small test streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct bitbuild {
    std::vector<uint8_t> out;
    size_t pos = 0;
    void put(uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i) {
            size_t word = pos / 32, bit = 31 - pos % 32, byte = word * 4 + bit / 8;
            if (out.size() < word * 4 + 4) out.resize(word * 4 + 4, 0);
            if ((v >> i) & 1u) out[byte] = uint8_t(out[byte] | (1u << (bit % 8)));
            ++pos;
        }
    }
};
