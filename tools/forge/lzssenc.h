// The LZSS encoder for the game's pictures. It runs the game decoder's
// window model exactly (the initial fill, the write position from 1, the
// wrap after each token, bytes written past 8191 staying there), so that
// `unpack` gives back the input byte for byte.
//
// Stream: 32-bit little-endian words filled from bit 31 down. A literal is
// 0 + 8 bits; a copy is 1 + a 13-bit window position (1-8191) + 9 bits of
// length - 3 (3-514). The end is a copy with position 0, padded to a word,
// then one spare zero word, so the size is a multiple of 4.
#pragma once

#include <cstddef>
#include <cstdint>

#include "forge.h"

namespace forge {

// Compresses n bytes. Copies are taken from the window as it stood before
// each token, never from past position 8191; the longest match wins, ties go
// to the lowest position. Deterministic.
bytes lzssencode(const uint8_t* data, size_t n);
inline bytes lzssencode(const bytes& data) { return lzssencode(data.data(), data.size()); }

// The same stream with literals only (valid for the decoder; for tests).
bytes lzssliterals(const uint8_t* data, size_t n);

}  // namespace forge
