// Bits written most significant first into little-endian 32-bit words, the
// way the game's film and animation decoders read them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "forge.h"

namespace forge {

struct bitwriter {
    bytes out;
    size_t bitpos = 0;
    void put(uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i) {
            size_t word = bitpos / 32, bit = 31 - bitpos % 32, byte = word * 4 + bit / 8;
            if (out.size() < word * 4 + 4) out.resize(word * 4 + 4, 0);
            if ((v >> i) & 1u) out[byte] = uint8_t(out[byte] | (1u << (bit % 8)));
            ++bitpos;
        }
    }
};

}  // namespace forge
