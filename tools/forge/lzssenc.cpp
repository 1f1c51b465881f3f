#include "lzssenc.h"

#include <array>
#include <cstring>
#include <memory>

#include "platform/lzss.h"

namespace forge {

namespace {

// Packs fields into 32-bit little-endian words from bit 31 down.
struct bitwriter {
    bytes out;
    uint32_t cur = 0;
    int used = 0;

    void put(uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i) {
            cur |= ((v >> i) & 1u) << (31 - used);
            if (++used == 32) flush();
        }
    }
    void flush() {
        put32(out, cur);
        cur = 0;
        used = 0;
    }
    // The end token, padding to a word and the spare word the decoder's loop
    // needs to reach it.
    bytes finish() {
        put(1, 1);
        put(0, 13);
        put(0, 9);
        if (used) flush();
        put32(out, 0);
        return std::move(out);
    }
};

constexpr int lastsource = 8191;        // no copy reads past this position
constexpr int lasthashed = lastsource - 2;
constexpr int minmatch = 3, maxmatch = 514;
constexpr int hashbits = 16;
constexpr int chainlimit = 96;

// The decoder's window, with a hash list of every 3-byte string at the
// positions a copy may start from. Each position sits in exactly one list
// (that of its current bytes); a rewritten position moves to its new list's
// head, so recent strings are tried first.
struct window {
    uint8_t w[slidesize];
    std::array<int16_t, 1 << hashbits> head;
    int16_t nxt[slidepositions], prv[slidepositions];
    int32_t bucket[slidepositions];
    uint32_t pos = 1;

    static uint32_t hash(const uint8_t* p) {
        uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
        return (v * 2654435761u) >> (32 - hashbits);
    }
    void unlink(int s) {
        if (bucket[s] < 0) return;
        if (prv[s] >= 0) nxt[prv[s]] = nxt[s];
        else head[bucket[s]] = nxt[s];
        if (nxt[s] >= 0) prv[nxt[s]] = prv[s];
        bucket[s] = -1;
    }
    void link(int s) {
        int32_t h = int32_t(hash(w + s));
        bucket[s] = h;
        prv[s] = -1;
        nxt[s] = head[h];
        if (nxt[s] >= 0) prv[nxt[s]] = int16_t(s);
        head[h] = int16_t(s);
    }
    void init() {
        std::memset(w, 0, sizeof w);
        fillslide(w);
        head.fill(-1);
        for (int s = 0; s < slidepositions; ++s) bucket[s] = -1;
        for (int s = lasthashed; s >= 1; --s) link(s);
        pos = 1;
    }
    // Writes bytes at the write position exactly as the decoder appends them.
    void append(const uint8_t* p, int n) {
        std::memcpy(w + pos, p, size_t(n));
        int lo = int(pos) - 2 < 1 ? 1 : int(pos) - 2;
        int hi = int(pos) + n - 1 > lasthashed ? lasthashed : int(pos) + n - 1;
        for (int s = lo; s <= hi; ++s) {
            unlink(s);
            link(s);
        }
        pos += uint32_t(n);
        if (pos > 8191) {
            pos &= 0x1FFF;
            if (pos == 0) pos = 1;
        }
    }
    // The longest copy for the input at p (n bytes left); ties keep the
    // lowest position. Returns the length (0 when none reaches 3).
    int match(const uint8_t* p, size_t n, int& source) const {
        if (n < size_t(minmatch)) return 0;
        int best = 0, bests = 0, tried = 0;
        for (int s = head[hash(p)]; s >= 0 && tried < chainlimit; s = nxt[s], ++tried) {
            int limit = lastsource + 1 - s;
            if (limit > maxmatch) limit = maxmatch;
            if (size_t(limit) > n) limit = int(n);
            if (limit <= best && !(limit == best && s < bests)) continue;
            int l = 0;
            while (l < limit && w[s + l] == p[l]) ++l;
            if (l >= minmatch && (l > best || (l == best && s < bests))) {
                best = l;
                bests = s;
            }
        }
        source = bests;
        return best;
    }
};

}  // namespace

bytes lzssencode(const uint8_t* data, size_t n) {
    auto win = std::make_unique<window>();
    win->init();
    bitwriter bits;
    size_t i = 0;
    while (i < n) {
        int source = 0;
        int len = win->match(data + i, n - i, source);
        if (len >= minmatch) {
            bits.put(1, 1);
            bits.put(uint32_t(source), 13);
            bits.put(uint32_t(len - minmatch), 9);
        } else {
            len = 1;
            bits.put(0, 1);
            bits.put(data[i], 8);
        }
        win->append(data + i, len);
        i += size_t(len);
    }
    return bits.finish();
}

bytes lzssliterals(const uint8_t* data, size_t n) {
    bitwriter bits;
    for (size_t i = 0; i < n; ++i) {
        bits.put(0, 1);
        bits.put(data[i], 8);
    }
    return bits.finish();
}

}  // namespace forge
