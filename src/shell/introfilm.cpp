/*
 * Plays a film by reading one coded frame at a time, unpacking its literal pixels, and building
 * the picture from the frame before. playvcf keeps two frame buffers and swaps them after each
 * blit, so the picture just shown becomes the source of the next. The film's palette stays in
 * lastpalette after the film ends, and cueframe runs on from film to film.
 */
#include "shell/introfilm.h"

#include <cstdio>
#include <cstring>

#include "platform/drawing.h"
#include "platform/fade.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/timer.h"

int32_t cueframe = 0;
int32_t cueframes[3] = {245, 745, 30000};

namespace {

uint8_t lastpalette[768] = {};

int32_t le32(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

}  // namespace

const uint8_t* filmpalette() { return lastpalette; }

size_t unpackruns(const uint8_t* packed, size_t size, uint8_t* out, size_t outsize) {
    size_t n = 0;
    // A run code ahead of any plain byte repeats 0.
    uint8_t before = 0;
    for (size_t i = 0; i < size && n < outsize; ++i) {
        uint8_t b = packed[i];
        if (b < 224) {
            out[n++] = b;
            before = b;
        } else {
            // Codes start at two copies: the bytes 10, 226 give one 10 and then 226 - 222 = 4
            // more.
            for (int k = 0; k < b - 222 && n < outsize; ++k) out[n++] = before;
        }
    }
    return n;
}

// Each block starts with one or two bits: 0 copies it unchanged, 10 is followed by five bits of dy
// and five of dx into the previous frame, 11 takes the next 64 literal bytes. A true result means
// every block of out was written, so its old contents do not matter.
bool decodevcfframe(bitreader& codes, const uint8_t* literals, size_t literalcount, uint8_t* out,
                    const uint8_t* prev, int w, int h) {
    const int across = w / 8, blocks = across * (h / 8);
    const int64_t framesize = int64_t(w) * h;
    size_t lit = 0;
    for (int k = 0; k < blocks; ++k) {
        // Block 45 of a film 352 wide, 44 blocks across, is row 1, column 1: 8 * 352 + 8 = 2824.
        int64_t at = int64_t(k / across) * 8 * w + int64_t(k % across) * 8;
        if (codes.take(1) == 0) {
            for (int y = 0; y < 8; ++y) std::memcpy(out + at + y * w, prev + at + y * w, 8);
        } else if (codes.take(1) == 0) {
            int dy = moveoffset(int(codes.take(5))), dx = moveoffset(int(codes.take(5)));
            int64_t from = at + int64_t(dy) * w + dx;
            // The data are not trusted: the moved block must lie in the frame.
            int col = k % across * 8 + dx, row = k / across * 8 + dy;
            // The column test is needed besides the offset test: a block moved left past column 0
            // can still have a valid offset but would take pixels from the line above.
            if (col < 0 || col + 8 > w || row < 0 || row + 8 > h || from < 0 || from + 7 * w + 8 > framesize)
                return false;
            for (int y = 0; y < 8; ++y) std::memcpy(out + at + y * w, prev + from + y * w, 8);
        } else {
            if (lit + 64 > literalcount) return false;
            for (int y = 0; y < 8; ++y) std::memcpy(out + at + y * w, literals + lit + size_t(y) * 8, 8);
            lit += 64;
        }
        if (codes.overrun) return false;
    }
    return true;
}

void playvcf(const char* name, int32_t timer) {
    FILE* f = machine::dosopen(name, "rb");
    if (!f) return;
    uint8_t head[778];
    if (std::fread(head, 1, sizeof head, f) != sizeof head) {
        std::fclose(f);
        return;
    }
    int w = le32(head + 768), h = le32(head + 772);
    int frames = int(int16_t(uint16_t(head[776] | head[777] << 8)));
    // The height must be whole blocks, and 380 rows from filmy end at 480. A frame count above
    // 32767 turns negative and is refused as well.
    if (w != filmpitch || h <= 0 || h % 8 || h > 380 || frames <= 0) {
        std::fclose(f);
        return;
    }
    std::memcpy(lastpalette, head, 768);
    const size_t size = size_t(w) * size_t(h);
    // The 128 fill is what unchanged blocks of the first frame copy.
    std::vector<uint8_t> data(size + 8000), literals(size + 8000), shown(size), previous(size, 128);
    wipeproc(0);
    uint8_t fade[768] = {};
    writepalette(0, 256, fade);
    for (int frame = 0; frame < frames; ++frame) {
        if (frame < 64) {
            // Each of the first 64 frames raises the components by at most one, so a value of 40
            // is reached on the 40th. Colours 224-255 stay black until frame 64 writes the whole
            // palette.
            for (int i = 0; i < 224 * 3; ++i)
                if (fade[i] < lastpalette[i]) ++fade[i];
            writepalette(0, 224, fade);
        } else if (frame == 64) {
            writepalette(0, 256, lastpalette);
        }
        ++cueframe;
        for (int c = 0; c < 3; ++c)
            if (cueframe == cueframes[c]) playintro(c + 1);
        if (keywaiting()) break;
        uint8_t lens[8];
        if (std::fread(lens, 1, 8, f) != 8) break;
        int32_t literaloffset = le32(lens), datasize = le32(lens + 4);
        // The move codes come first and the literals start at literaloffset. Testing for a
        // negative datasize first keeps the unsigned comparison meaningful.
        if (datasize < 0 || size_t(datasize) > data.size() || literaloffset < 0 || literaloffset > datasize) break;
        if (std::fread(data.data(), 1, size_t(datasize), f) != size_t(datasize)) break;
        waitexpiry(timer);
        size_t count = unpackruns(data.data() + literaloffset, size_t(datasize - literaloffset), literals.data(),
                                  literals.size());
        bitreader codes{data.data(), size_t(literaloffset), 0, false};
        if (!decodevcfframe(codes, literals.data(), count, shown.data(), previous.data(), w, h)) break;
        blitrect(shown.data(), w, h, filmx, filmy);
        std::swap(shown, previous);
    }
    std::fclose(f);
}
