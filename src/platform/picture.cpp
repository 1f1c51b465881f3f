/*
 * Reads a picture set's head into checked items, then fetches and decodes single pictures on
 * demand. The caller must keep the file open and remember the position where the set began, since
 * each item's offset counts from there. Compressed bytes pass through finbuf into the shared
 * picbuf, and putfinitem copies the visible part from there to the page, so a decoded picture
 * lasts only until the next unpack.
 */
#include "platform/picture.h"

#include <cstring>

#include "platform/fatal.h"
#include "platform/lzss.h"
#include "platform/picbuf.h"
#include "platform/screen.h"

namespace {

// The compressed data of one picture, grown to the largest met.
std::vector<uint8_t> finbuf;

int32_t le32(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// Measures by seeking to the end, then returns to where the file stood, so that the caller can go
// on reading the head. A failure gives -1.
long filesize(FILE* f) {
    long here = std::ftell(f);
    if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
    long end = std::ftell(f);
    std::fseek(f, here, SEEK_SET);
    return end;
}

}  // namespace

finstatus readfinset(FILE* f, std::vector<finitem>& items, uint8_t* palette, bool readpalette) {
    items.clear();
    long base = std::ftell(f);
    long end = filesize(f);
    if (base < 0 || end < 0) return finstatus::damaged;
    char magic[7];
    if (std::fread(magic, 1, 7, f) != 7) return finstatus::damaged;
    if (std::memcmp(magic, "lastcom", 7) != 0) return finstatus::wrongformat;
    uint8_t pal[768];
    // Read even when the caller does not want it, because the count follows directly after.
    if (std::fread(pal, 1, 768, f) != 768) return finstatus::damaged;
    if (readpalette && palette) {
        std::memcpy(palette, pal, 768);
        palette[0] = palette[1] = palette[2] = 0;
        palette[765] = palette[766] = palette[767] = 255;
    }
    uint8_t four[4];
    if (std::fread(four, 1, 4, f) != 4) return finstatus::damaged;
    int64_t count = le32(four);
    long available = end - base;
    // The count is checked before it sizes an allocation. Two pictures need 779 + 48 = 827 bytes
    // from the base on; the 64-bit sum cannot overflow.
    if (count < 0 || finheadsize + 24 * count > available) return finstatus::damaged;
    std::vector<uint8_t> heads(size_t(count) * 24);
    if (!heads.empty() && std::fread(heads.data(), 1, heads.size(), f) != heads.size()) return finstatus::damaged;
    items.resize(size_t(count));
    for (size_t i = 0; i < size_t(count); ++i) {
        const uint8_t* h = heads.data() + i * 24;
        int64_t x = le32(h), y = le32(h + 4), w = le32(h + 8), ht = le32(h + 12);
        int64_t offset = le32(h + 16), size = le32(h + 20);
        // Done in 64 bits, so that large header values cannot wrap and pass. One bad header
        // rejects the whole set and leaves the list empty.
        bool fits = x >= INT16_MIN && x <= INT16_MAX && y >= INT16_MIN && y <= INT16_MAX && w > 0 && ht > 0 &&
                    w * ht <= finmaxpixels && offset >= 0 && size >= 0 && offset + size <= available;
        if (!fits) {
            items.clear();
            return finstatus::damaged;
        }
        items[i] = finitem{int16_t(x), int16_t(y), int16_t(w), int16_t(ht), int32_t(offset), int32_t(size)};
    }
    return finstatus::ok;
}

std::vector<finitem> readfinheader(FILE* f, uint8_t* palette, bool readpalette, const char* name) {
    std::vector<finitem> items;
    switch (readfinset(f, items, palette, readpalette)) {
    case finstatus::ok:
        break;
    case finstatus::wrongformat:
        // fatalopen ends the game, so neither failing case runs on into the next.
        fatalopen("wrong format");
    case finstatus::damaged:
        fatalopen(name);
    }
    return items;
}

void unpackfinitem(FILE* f, const finitem& item, long base) {
    uint32_t size = item.size > 0 ? uint32_t(item.size) : 0;
    // The buffer only grows, so it may be longer than this picture and hold an earlier one's
    // bytes; size, not finbuf.size(), bounds the data.
    if (size > finbuf.size()) finbuf.resize(size);
    size_t got = 0;
    if (std::fseek(f, base, SEEK_SET) == 0 && std::fseek(f, item.offset, SEEK_CUR) == 0)
        got = std::fread(finbuf.data(), 1, size, f);
    // What the file did not give decodes as zero words.
    if (got < size) std::memset(finbuf.data() + got, 0, size - got);
    uint32_t pixels = item.w > 0 && item.h > 0 ? uint32_t(item.w) * uint32_t(item.h) : 0;
    unpack(finbuf.data(), size, pixels);
}

void putfinitem(FILE* f, const finitem& item, long base, int x, int y) {
    unpackfinitem(f, item, base);
    // Only the part on the page is put: a picture's own place may move it
    // partly off the screen.
    int px = x + item.x, py = y + item.y;
    int x0 = px < 0 ? 0 : px, y0 = py < 0 ? 0 : py;
    int x1 = px + item.w > 640 ? 640 : px + item.w, y1 = py + item.h > 480 ? 480 : py + item.h;
    if (x1 <= x0 || y1 <= y0) return;
    // Skips the rows and columns cut off at the top and left. With px = -10 and a width of 100, x0
    // is 0, x1 is 90, and each row starts 10 bytes in.
    const uint8_t* from = picbuf + size_t(y0 - py) * size_t(item.w) + size_t(x0 - px);
    // The last argument is what remains of a picture row after the drawn part, 10 bytes in that
    // example, so the source steps on to the next row.
    blitsubrect(from, x1 - x0, y1 - y0, x0, y0, item.w - (x1 - x0));
}
