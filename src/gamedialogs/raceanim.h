// The race animations (anim\<race>.anm): frame 0 raw from anim\qframe.fin,
// then each frame as changes to the one before in 4 x 4 blocks, read from
// one bit stream. Played by the race dialog beside its buttons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The bit reader: 32-bit little-endian words, most significant bit first.
struct bitreader {
    const uint8_t* data = nullptr;
    size_t size = 0;     // bytes
    size_t bitpos = 0;   // next bit to take
    bool overrun = false;
    uint32_t take(int n);  // 1-16 bits
    void giveback();       // one bit
};

// Bits of a block index: the smallest n >= 1 with 2^n >= blocks.
int blockindexbits(int blocks);
// Decodes one frame from prev into out (w x h, multiples of 4). False when
// the stream ran out or an index lies outside the frame.
bool decodeanmframe(bitreader& r, uint8_t* out, const uint8_t* prev, int w, int h);

struct anmfile {
    int w = 0, h = 0, frames = 0;
    std::vector<uint8_t> stream;
};
// Reads the header and stream; false (with why) for a missing or damaged file.
bool readanm(const char* name, anmfile& out, const char*& why);

// Plays an animation at (x, y), one frame every 2 ticks. A missing or damaged
// file (or frame 0) is told in the warning box and skipped.
void playanm(const char* name, int x, int y);
