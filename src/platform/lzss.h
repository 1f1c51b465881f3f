// The LZSS decoder of the game's pictures. The stream is 32-bit
// little-endian words read from bit 31 down; each token is a literal
// (flag 0, 8 bits) or a copy (flag 1, a 13-bit window position, 9 bits of
// length - 3) from an 8,191-position window that starts every picture from
// the same fill. A copy with position 0 ends the stream.
#pragma once

#include <cstdint>

constexpr int slidesize = 9000;       // the window block; appends may pass 8191
constexpr int slidepositions = 8192;  // positions the stream can address (1-8191)

// Start-up and shut-down of the decoder. unpack also works without them.
void initunpack();
void freeunpack();

// The initial window: byte 0 is 1 and byte k is byte k-1 + 2*(k div 256) + 1
// (mod 256), for positions 0-8191. The rest of the block is left alone.
void fillslide(uint8_t* slide);

// Decodes a stream into picbuf: exactly expected bytes stand row by row at
// its start afterwards (zeros where the stream ends early). The output is
// cut at picbuf's size; reading past the data gives zero words.
void unpack(const uint8_t* data, uint32_t size, uint32_t expected);

// The decoder itself, into any buffer of expected bytes. Returns the number
// of bytes the stream produced (at most expected); the rest is zero-filled.
uint32_t unpackinto(const uint8_t* data, uint32_t size, uint8_t* out, uint32_t expected);

// For tests: the window after the last decode and its write position.
const uint8_t* unpackwindow();
uint32_t unpackposition();
