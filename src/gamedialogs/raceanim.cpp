/*
 * Plays animations whose frames are stored as differences from the frame before. readanm checks
 * the header and loads the bit stream; playanm shows the raw first frame, then has decodeanmframe
 * build each later one in a second buffer and swaps the two. One bitreader serves the whole
 * animation, because each frame starts at the bit where the last one ended.
 */
#include "gamedialogs/raceanim.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "platform/warnbox.h"

uint32_t bitreader::take(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
        // Bit position 0 is the top bit of byte 3 and position 8 the top bit of byte 2. Past the
        // end the bits read as 0 and overrun stays set.
        size_t word = bitpos / 32, bit = 31 - bitpos % 32;
        size_t byte = word * 4 + bit / 8;
        uint32_t b = 0;
        if (byte < size) b = (data[byte] >> (bit % 8)) & 1u;
        else overrun = true;
        v = (v << 1) | b;
        ++bitpos;
    }
    return v;
}

void bitreader::giveback() {
    if (bitpos) --bitpos;
}

int blockindexbits(int blocks) {
    // 1200 blocks need 11 bits, as 2^10 is only 1024.
    int n = 1;
    while ((1 << n) < blocks) ++n;
    return n;
}

namespace {

void copyblock(uint8_t* out, const uint8_t* src, int w, int k, int from) {
    int bw = w / 4;
    // With w = 160 there are 40 blocks in a row, so block 41 is row 1, column 1, and starts at 4 *
    // 160 + 4 = 644.
    size_t o = size_t(k / bw) * 4 * size_t(w) + size_t(k % bw) * 4;
    size_t s = size_t(from / bw) * 4 * size_t(w) + size_t(from % bw) * 4;
    for (int y = 0; y < 4; ++y) std::memcpy(out + o + size_t(y) * size_t(w), src + s + size_t(y) * size_t(w), 4);
}

}  // namespace

bool decodeanmframe(bitreader& r, uint8_t* out, const uint8_t* prev, int w, int h) {
    int blocks = w * h / 16, n = blockindexbits(blocks), bw = w / 4;
    // lead and trail count the unchanged blocks at the start and end of the frame; only the blocks
    // between them have codes.
    int lead = int(r.take(n)), trail = 0;
    if (lead > blocks) return false;
    if (lead != blocks) trail = int(r.take(n));
    if (lead + trail > blocks) return false;
    int k = 0;
    for (; k < lead; ++k) copyblock(out, prev, w, k, k);
    int end = blocks - trail;
    while (k < end) {
        uint32_t code = r.take(2);
        // Code 0 is two unchanged blocks, or one when the coded part ends there.
        if (code == 0) {
            copyblock(out, prev, w, k, k);
            if (++k < end) copyblock(out, prev, w, k, k), ++k;
        } else if (code == 1) {
            copyblock(out, prev, w, k, k);
            ++k;
            // Code 1 is one unchanged block. Its second bit, a 1, is read again as the first bit
            // of whatever follows, so a code after it can only be 2 or 3.
            r.giveback();
        } else if (code == 2) {
            // The top mask bit is the block's upper left pixel, going row by row. A mask of 0x8001
            // is followed by two colours, for the first and last pixels; the other 14 come from
            // prev.
            uint32_t mask = r.take(16);
            size_t o = size_t(k / bw) * 4 * size_t(w) + size_t(k % bw) * 4;
            for (int p = 0; p < 16; ++p) {
                size_t at = o + size_t(p / 4) * size_t(w) + size_t(p % 4);
                out[at] = (mask & (0x8000u >> p)) ? uint8_t(r.take(8)) : prev[at];
            }
            ++k;
        } else {
            // Code 3 copies a block from another place in prev. The index can exceed the frame: 11
            // bits reach 2047 when there are 1200 blocks.
            int m = int(r.take(n));
            if (m >= blocks) return false;  // the stream is not trusted
            copyblock(out, prev, w, k, m);
            ++k;
        }
        if (r.overrun) return false;
    }
    for (; k < blocks; ++k) copyblock(out, prev, w, k, k);
    return !r.overrun;
}

bool readanm(const char* name, anmfile& out, const char*& why) {
    why = "missing";
    FILE* f = machine::dosopen(name, "rb");
    if (!f) return false;
    why = "damaged";
    uint8_t head[784];
    bool ok = std::fread(head, 1, sizeof head, f) == sizeof head;
    auto i32 = [&](int at) { return int(uint32_t(head[at]) | uint32_t(head[at + 1]) << 8 | uint32_t(head[at + 2]) << 16 | uint32_t(head[at + 3]) << 24); };
    if (ok) {
        // The block decoder needs both sides to be multiples of 4.
        out.w = i32(768), out.h = i32(772), out.frames = i32(776);
        ok = out.w > 0 && out.h > 0 && out.w % 4 == 0 && out.h % 4 == 0 && out.w <= 640 && out.h <= 480 &&
             out.frames >= 1 && out.frames <= 10000;
    }
    if (ok) {
        std::fseek(f, 0, SEEK_END);
        long len = std::ftell(f);
        ok = len >= 784;
        if (ok) {
            out.stream.resize(size_t(len - 784));
            std::fseek(f, 784, SEEK_SET);
            ok = std::fread(out.stream.data(), 1, out.stream.size(), f) == out.stream.size();
        }
    }
    std::fclose(f);
    return ok;
}

void playanm(const char* name, int x, int y) {
    anmfile a;
    const char* why = "";
    // A missing or short animation is told and skipped, not the end of the game.
    if (!readanm(name, a, why)) {
        warnbox((std::string(name) + " is " + why).c_str());
        return;
    }
    if (x < 0 || y < 0 || x + a.w > 640 || y + a.h > 480) return;
    size_t size = size_t(a.w) * size_t(a.h);
    std::vector<uint8_t> shown(size), other(size);
    FILE* q = machine::dosopen("anim\\qframe.fin", "rb");
    bool ok = q && std::fread(shown.data(), 1, size, q) == size;
    if (q) std::fclose(q);
    if (!ok) {
        warnbox("anim\\qframe.fin is missing or short");
        return;
    }
    int32_t timer = newtimer(2);
    syncretrace();
    liftcursor();
    blitrect(shown.data(), a.w, a.h, x, y);
    dropcursor();
    bitreader r{a.stream.data(), a.stream.size(), 0, false};
    for (int f = 1; f < a.frames; ++f) {
        // A frame that cannot be decoded ends the animation with the last good one still on
        // screen.
        if (!decodeanmframe(r, other.data(), shown.data(), a.w, a.h)) break;
        waitexpiry(timer);
        syncretrace();
        liftcursor();
        blitrect(other.data(), a.w, a.h, x, y);
        dropcursor();
        // The new frame becomes prev for the next. The old buffer needs no clearing, since a
        // successful decode writes every block.
        std::swap(shown, other);
    }
    freetimer(timer);
}
