#include "platform/lzss.h"

#include <cstring>

#include "platform/picbuf.h"

namespace {

uint8_t slide[slidesize];
uint8_t slidecopy[slidesize];
uint8_t holdstr[600];
bool ready = false;
uint32_t lastposition = 1;

void prepare() {
    if (ready) return;
    // Positions 8192-8999 are never filled by the game; zero keeps every
    // decode the same (the encoder never copies from them).
    std::memset(slidecopy, 0, sizeof slidecopy);
    fillslide(slidecopy);
    ready = true;
}

// Cuts fields out of the word stream. Words past the data read as zero.
struct bitreader {
    const uint8_t* data;
    uint64_t size;
    uint64_t next = 0;  // byte position of the next word to load
    uint32_t cur = 0;
    int left = 0;       // bits of cur not yet taken

    void load() {
        uint32_t w = 0;
        for (int i = 0; i < 4; ++i)
            if (next + i < size) w |= uint32_t(data[next + i]) << (8 * i);
        cur = w;
        next += 4;
        left = 32;
    }
    // A field that needs more bits than the word has left takes the rest
    // from the next word, which is loaded then.
    uint32_t take(int n) {
        if (n <= left) {
            left -= n;
            return (cur >> left) & ((1u << n) - 1);
        }
        uint32_t hi = left ? cur & ((1u << left) - 1) : 0;
        int rest = n - left;
        load();
        left = 32 - rest;
        return (hi << rest) | (cur >> left);
    }
};

}  // namespace

void fillslide(uint8_t* s) {
    s[0] = 1;
    for (int k = 1; k < slidepositions; ++k) s[k] = uint8_t(s[k - 1] + 2 * (k / 256) + 1);
}

void initunpack() { prepare(); }

void freeunpack() {}

uint32_t unpackinto(const uint8_t* data, uint32_t size, uint8_t* out, uint32_t expected) {
    prepare();
    std::memcpy(slide, slidecopy, sizeof slide);
    uint32_t pos = 1, o = 0;
    bitreader in{data, size};
    in.load();
    // A token begins only while the next word to load lies inside the data.
    while (in.next < in.size && o < expected) {
        uint32_t flag = in.take(1);
        if (in.left == 0) in.load();  // a flag that empties the word loads the next at once
        if (flag) {
            uint32_t offset = in.take(13);
            uint32_t length = in.take(9) + 3;  // a copy that empties the word exactly loads nothing
            if (offset == 0) break;
            // The source is taken before the append, so a copy running into the
            // bytes being appended repeats the old window contents.
            std::memcpy(holdstr, slide + offset, length);
            uint32_t n = length < expected - o ? length : expected - o;
            std::memcpy(out + o, holdstr, n);
            o += n;
            std::memcpy(slide + pos, holdstr, length);
            pos += length;
        } else {
            uint8_t b = uint8_t(in.take(8));
            if (in.left == 0) in.load();
            out[o++] = b;
            slide[pos++] = b;
        }
        // Bytes appended past 8191 stay where they are.
        if (pos > 8191) {
            pos &= 0x1FFF;
            if (pos == 0) pos = 1;
        }
    }
    lastposition = pos;
    if (o < expected) std::memset(out + o, 0, expected - o);
    return o;
}

void unpack(const uint8_t* data, uint32_t size, uint32_t expected) {
    if (expected > picbufsize) expected = picbufsize;
    if (expected == 0) {
        picbuf[0] = 0;
        return;
    }
    unpackinto(data, size, picbuf, expected);
}

const uint8_t* unpackwindow() {
    prepare();
    return slide;
}

uint32_t unpackposition() { return lastposition; }
