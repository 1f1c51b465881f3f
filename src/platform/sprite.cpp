/*
 * Packs images into rows of skip and copy runs, checks such data, and draws it into byte buffers.
 * Plain drawing follows the runs straight into the target, with a second reader for sprites that
 * cross an edge. The mirrored, mesh, remapped and shadow forms first unpack the frame into one
 * shared scratch area, so an unpacked frame lasts only until the next one. The drawing readers
 * take no data size and follow the codes as they come, so damaged data has to be refused by the
 * row check beforehand. Colour tables are filled by nearest-colour search: the remap table must be
 * built before remapped drawing, while the shadow table builds itself on first use.
 */
#include "platform/sprite.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/fatal.h"
#include "platform/gamepalette.h"
#include "platform/machine/machine.h"

uint8_t remaptable[256];
uint8_t* shadowtable = nullptr;
uint8_t fogblock[fogblockbytes];
uint8_t fogsprite[fogspritebytes];
int32_t fogspritelength = 0;

// clang-format off
const char* const darkmaskshape[darkmasksize] = {
    "....X.X.X...X....X....X.XX..X.....X..X.XX.......X.",
    "...X.XXX.XXX....X.X...XX.XX...XX.X..X..XX..XX.X..X",
    "X.X..XXXXX.XX.XXXXX.XXXX..XX.X.....XX...X.X..X....",
    "...XX....X...XX..XXX.XX....XXXX..X...XX..X.XXX....",
    "..XX.....X.XXXXXXXXX...XXXXXX..X.XXX.XX..X........",
    "....X.XXXX...XXX.X.XX...XX..XXXXXX.X.X..XX.XX..XX.",
    ".X..XXXX.X..X.XXX.XXXXXXXXXXXXXXXXXXXXXXXXXXXX....",
    ".X..XX.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.X...X",
    "....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX...",
    "X...XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.XX",
    "...X.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.XXXXX.",
    "..XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX...X.XX",
    "X.XXX.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.XX.XX.",
    ".XXX.X.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.XX..",
    ".X.XX.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX...",
    "..XXX.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX...",
    "..X.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX..X",
    ".X..X.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX..XX..",
    ".....X.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "...XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.XXX",
    "XX..XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX..",
    ".X.X.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.XX...",
    "X.X.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    ".XX.X.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX..XXX.",
    "X.XXXX.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.X.XXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "...XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.XX",
    ".X.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "X.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX...XX.",
    "..X.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.XXX..X",
    "XXX.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX..XX",
    ".X..X.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX...",
    ".XXX...XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.XX.X.",
    "....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.X..",
    "...XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.XX.XX",
    "X..XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX..X..",
    ".XXXXX.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.X..",
    "X.X....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.XX",
    "XX..XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.",
    "..X.X.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX..",
    ".XX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.X..X",
    ".XXXX.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.X..",
    "XX.XXXX.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.X.",
    "X.X.X.XXXXXXXXXXXXXXXXXXXXX.XX.XXXXXXXX..XX.XX....",
    "XXXXX.X.XX.XXX.XXXX.XX.XXXX..XXX.X.XXXXXXXXXXXXX.X",
    "...XXXXXXXXXX.XX.X..X.XXX.XXXXXXXXX.XX.XXX.X...X..",
    "....X.XX...X.XX.X.X.....XXX.XX.X.XXX.X...X..X.X.X.",
    ".....XX.X..XXXXXX..XXXX.XX..XX.X.XXXX....X.XX.....",
    ".XX...XX.X.XX..X.....XX.XXXX.XX.X...XXX.XX...X....",
    "....X..XX.XX.X.X..XX.X.XX..XX.XX........X...X....."
};
// clang-format on

namespace {

// Where the frame blitters decode: big enough for the largest frame twice.
uint8_t scratch[2 * spritemaxw * spritemaxh];

// Appends runs of one kind, cut at 255 so that the count fits its byte.
void putrun(uint8_t*& o, uint8_t code, const uint8_t* bytes, int32_t n) {
    // A count of zero writes nothing, so no empty run gets into the data; spriterowsvalid would
    // refuse one. A copy of 300 pixels becomes a run of 255 and a run of 45, each with its own
    // code and count.
    while (n > 0) {
        const int32_t part = std::min(n, int32_t(255));
        *o++ = code;
        *o++ = uint8_t(part);
        if (code == spritecopy) {
            std::memcpy(o, bytes, size_t(part));
            o += part;
            bytes += part;
        }
        n -= part;
    }
}

// Passes one row of run data, up to and including its end code.
const uint8_t* skiprow(const uint8_t* p) {
    // There is no size to stop at: the loop relies on an end code being there. For a copy run p
    // stands on the count, so the step is the count byte plus that many pixels.
    for (;;) {
        const uint8_t code = *p++;
        if (code == spriteskip) ++p;
        else if (code == spritecopy) p += 1 + *p;
        else return p;
    }
}

// Decodes a frame onto a cleared w x h area of the scratch, mirrored when
// asked. False for a frame the scratch cannot hold.
bool decodeframe(const uint8_t* data, int32_t w, int32_t h, int32_t mirror) {
    assert(w <= spritemaxw && h <= spritemaxh && "frame too large");
    // The assert vanishes in builds with NDEBUG, so the same limits are tested again here to keep
    // the scratch from overflowing.
    if (!data || w <= 0 || h <= 0 || w > spritemaxw || h > spritemaxh) return false;
    // Skip runs leave the target as it is, so without the clearing the previous frame would show
    // through this one's gaps.
    std::memset(scratch, 0, size_t(w) * size_t(h));
    // The rows are packed w bytes apart, not spritemaxw, so readers of the scratch must step by
    // the w of the same frame.
    blitspriteraw(data, w, h, scratch, 0, 0, w);
    if (mirror)
        for (int32_t r = 0; r < h; ++r) std::reverse(scratch + size_t(r) * w, scratch + size_t(r + 1) * w);
    return true;
}

// The part of a decoded w x h frame at (x, y) that lies on the target.
struct framewindow {
    // sx1 and sy1 are one past the last column and row kept.
    int32_t sx0, sy0, sx1, sy1;  // source columns and rows kept
};

// Works in 64 bits because negating the lowest int32_t, or subtracting it, would overflow. With w
// = 10, x = -3 and tw = 320, columns 3 to 9 are kept and land on target columns 0 to 6. False
// means that nothing is visible, which includes an empty frame.
bool framewindowof(int32_t w, int32_t h, int32_t x, int32_t y, int32_t tw, int32_t th, framewindow& f) {
    const int64_t sx0 = std::max<int64_t>(0, -int64_t(x)), sy0 = std::max<int64_t>(0, -int64_t(y));
    const int64_t sx1 = std::min<int64_t>(w, int64_t(tw) - x), sy1 = std::min<int64_t>(h, int64_t(th) - y);
    if (sx1 <= sx0 || sy1 <= sy0) return false;
    f = {int32_t(sx0), int32_t(sy0), int32_t(sx1), int32_t(sy1)};
    return true;
}

}  // namespace

// The bound is deliberately roomy: for w = 4 it gives 13 bytes a row, while copy, skip, copy, skip
// and the end code take 3 + 2 + 3 + 2 + 1 = 11.
size_t encodedmax(int32_t w, int32_t h) {
    if (w <= 0 || h <= 0) return 0;
    // Worst row: runs of one pixel alternating (3 bytes a copy, 2 a skip),
    // plus the end code; runs cut at 255 only shorten it.
    return size_t(h) * (size_t(w) * 3 + 1);
}

// Each row is cut where pixels change between the key colour and any other. With key 5, the row 5
// 5 7 7 7 5 becomes skip 2, copy 3 with its three sevens, skip 1 and the end code: 10 bytes. An
// image of one colour gives skips only.
void encodesprite(const uint8_t* pixels, int32_t w, int32_t h, uint8_t* out, int32_t& outlen) {
    outlen = 0;
    // Counts are single bytes: wider images need the runs cut, which the
    // readers take but no sprite of ours needs.
    assert(w <= spritemaxw && "sprite wider than 255");
    if (!pixels || !out || w <= 0 || h <= 0) return;
    // The runs are built aside and copied out at the end, so the pixels are read in full before
    // out is written and the two may overlap.
    uint8_t* work = new (std::nothrow) uint8_t[encodedmax(w, h)];
    if (!work) machine::dosexit(1);
    const uint8_t key = pixels[0];
    uint8_t* o = work;
    for (int32_t r = 0; r < h; ++r) {
        const uint8_t* row = pixels + size_t(r) * size_t(w);
        int32_t c = 0;
        while (c < w) {
            // The kind is fixed by the first pixel of the run; the scan then goes on while pixels
            // are of that kind, so e is at least c + 1 and the loop always advances.
            const bool skip = row[c] == key;
            int32_t e = c;
            while (e < w && (row[e] == key) == skip) ++e;
            putrun(o, skip ? spriteskip : spritecopy, row + c, e - c);
            c = e;
        }
        *o++ = spriteend;
    }
    outlen = int32_t(o - work);
    std::memcpy(out, work, size_t(outlen));
    delete[] work;
}

std::vector<uint8_t> encodesprite(const uint8_t* pixels, int32_t w, int32_t h) {
    // Sized for the worst case, then cut to what was written. Null pixels or a size of zero or
    // less leave n at 0 and give an empty vector.
    std::vector<uint8_t> out(encodedmax(w, h));
    int32_t n = 0;
    if (!out.empty()) encodesprite(pixels, w, h, out.data(), n);
    out.resize(size_t(n));
    return out;
}

// Each read is preceded by a test against size, so data cut off at any point gives false without
// reading past its end. With h = 0 only empty data passes.
bool spriterowsvalid(const uint8_t* data, size_t size, int32_t w, int32_t h) {
    if (w < 0 || h < 0 || (size > 0 && !data)) return false;
    size_t p = 0;
    for (int32_t r = 0; r < h; ++r) {
        int64_t covered = 0;
        for (;;) {
            if (p >= size) return false;
            const uint8_t code = data[p++];
            if (code == spriteend) break;
            if (code != spriteskip && code != spritecopy) return false;
            if (p >= size) return false;
            const uint8_t n = data[p++];
            // Encoded rows hold no empty runs, so a zero count is taken as damage.
            if (n == 0) return false;
            if (code == spritecopy) {
                // Written as a subtraction because p never exceeds size here, so it cannot wrap.
                if (size - p < n) return false;
                p += n;
            }
            covered += n;
            if (covered > w) return false;
        }
        if (covered != w) return false;
    }
    // Bytes left over after the last row also make the frame invalid.
    return p == size;
}

bool checkspriteframe(const uint8_t* data, size_t size, int32_t w, int32_t h, const char* name,
                      int32_t frame) {
    if (spriterowsvalid(data, size, w, h)) return true;
    std::fprintf(stderr, "warning: %s: frame %d is damaged and is not drawn\n", name ? name : "sprites",
                 int(frame));
    return false;
}

// Nothing is measured against the data or the target here: the run counts alone decide how far
// each row reaches. decodeframe relies on this too, passing the scratch as a target exactly w
// wide.
void blitspriteraw(const uint8_t* data, int32_t w, int32_t h, uint8_t* target, int32_t x, int32_t y,
                   int32_t targetw) {
    if (!data || !target) return;
    uint8_t* t = target + int64_t(y) * targetw + x;
    for (int32_t r = 0; r < h; ++r) {
        uint8_t* rowstart = t;
        for (;;) {
            const uint8_t code = *data++;
            if (code == spriteskip) {
                t += *data++;
            } else if (code == spritecopy) {
                const uint8_t n = *data++;
                std::memcpy(t, data, n);
                data += n;
                t += n;
            } else {
                break;
            }
        }
        (void)w;
        // The next row starts from this row's start, not from where the runs ended, so the step is
        // a full target row whatever was drawn.
        t = rowstart + targetw;
    }
}

void blitspritemem(const uint8_t* data, int32_t w, int32_t h, uint8_t* target, int32_t x, int32_t y,
                   int32_t targetw) {
    blitspriteraw(data, w, h, target, x, y, targetw);
}

// Per row: leftskip source columns are passed, then at most visiblew pixels
// are drawn (skip runs only move the target); the rest of the row's data is
// passed up to its end code, and the target moves from the end of the drawn
// part by rowskip to the next row.
void blitspriteclip(const uint8_t* data, uint8_t* target, int32_t rows, int32_t visiblew,
                    int32_t rowskip, int32_t leftskip) {
    // For leftskip 3 and visiblew 4, a row of copy 5, skip 5 goes like this: the copy loses 3
    // columns and draws its last 2 bytes, then the skip is cut to 2 and brings drawn to 4.
    for (int32_t r = 0; r < rows; ++r) {
        int32_t passed = 0;  // source columns used up by the left skip
        int32_t drawn = 0;   // target columns done
        for (;;) {
            const uint8_t code = *data++;
            if (code != spriteskip && code != spritecopy) break;
            int32_t n = *data++;
            // The start of the pixels is kept before data steps over the whole run, so clipping
            // the run cannot upset the reading of the next code.
            const uint8_t* bytes = data;
            if (code == spritecopy) data += n;
            if (passed < leftskip) {
                const int32_t use = std::min(n, leftskip - passed);
                passed += use;
                n -= use;
                bytes += use;
            }
            n = std::min(n, visiblew - drawn);
            // Goes on instead of leaving the row: the remaining codes must still be read so that
            // data ends up at the start of the next row.
            if (n <= 0) continue;
            if (code == spritecopy) std::memcpy(target + drawn, bytes, size_t(n));
            drawn += n;
        }
        // target stayed at the row's first visible pixel while drawn did the counting, so the full
        // step is added here.
        target += visiblew + rowskip;
    }
}

void blitsprite(const uint8_t* data, int32_t w, int32_t h, uint8_t* target, int32_t x, int32_t y,
                int32_t targetw, int32_t targeth) {
    if (!data || !target || w <= 0 || h <= 0 || targetw <= 0 || targeth <= 0) return;
    const int64_t right = int64_t(x) + w, bottom = int64_t(y) + h;
    // The sums are 64-bit, so a large x or y cannot wrap round and pass for inside.
    if (x >= 0 && y >= 0 && right <= targetw && bottom <= targeth) {
        blitspriteraw(data, w, h, target, x, y, targetw);
        return;
    }
    // Wholly outside: nothing to draw.
    if (x >= targetw || y >= targeth || right <= 0 || bottom <= 0) return;
    int32_t skipped = 0;
    if (y < 0) {
        skipped = -y;
        // Rows differ in encoded length, so the hidden ones above the target have to be walked
        // through one by one.
        for (int32_t r = 0; r < skipped; ++r) data = skiprow(data);
        y = 0;
    }
    int32_t leftskip = 0;
    if (x < 0) {
        leftskip = -x;
        x = 0;
    }
    // With w = 20, x = -5 and a target 10 wide, leftskip is 5 and 10 of the 15 remaining columns
    // are visible. The earlier test for wholly outside guarantees at least one column and one row
    // here.
    const int32_t visiblew = int32_t(std::min<int64_t>(w - leftskip, int64_t(targetw) - x));
    const int32_t rows = std::min(h - skipped, targeth - y);
    blitspriteclip(data, target + int64_t(y) * targetw + x, rows, visiblew, targetw - visiblew, leftskip);
}

void blitspritemirror(const uint8_t* data, int32_t w, int32_t h, uint8_t* target, int32_t x,
                      int32_t y, int32_t targetw, int32_t targeth) {
    framewindow f;
    // The window is tested before decoding, so a frame off the target costs no unpacking. It
    // applies to the frame as already mirrored, which is why x still means the left edge on the
    // target.
    if (!target || !framewindowof(w, h, x, y, targetw, targeth, f) || !decodeframe(data, w, h, 1)) return;
    for (int32_t r = f.sy0; r < f.sy1; ++r) {
        uint8_t* t = target + int64_t(y + r) * targetw + x;
        const uint8_t* s = scratch + size_t(r) * w;
        for (int32_t c = f.sx0; c < f.sx1; ++c)
            if (s[c]) t[c] = s[c];
    }
}

void blitspritemesh(const uint8_t* data, int32_t w, int32_t h, uint8_t* target, int32_t x, int32_t y,
                    int32_t targetw, int32_t targeth, int32_t mirror) {
    framewindow f;
    if (!target || !framewindowof(w, h, x, y, targetw, targeth, f) || !decodeframe(data, w, h, mirror))
        return;
    for (int32_t r = f.sy0; r < f.sy1; ++r) {
        uint8_t* t = target + int64_t(y + r) * targetw + x;
        const uint8_t* s = scratch + size_t(r) * w;
        // The coloured grid: every other drawn row, odd places of the frame.
        const bool gridrow = (r - f.sy0) % 2 == 0;
        for (int32_t c = f.sx0; c < f.sx1; ++c) {
            if (!s[c]) continue;
            // Odd by position in the whole frame, r * w + c. Opaque pixels off the grid become
            // colour 0, which blackens the target there instead of leaving it.
            const bool odd = (int64_t(r) * w + c) % 2 == 1;
            t[c] = gridrow && odd ? s[c] : 0;
        }
    }
}

void blitspriteremap(const uint8_t* data, int32_t w, int32_t h, uint8_t* target, int32_t x,
                     int32_t y, int32_t targetw, int32_t targeth) {
    framewindow f;
    if (!target || !framewindowof(w, h, x, y, targetw, targeth, f) || !decodeframe(data, w, h, 0)) return;
    for (int32_t r = f.sy0; r < f.sy1; ++r) {
        uint8_t* t = target + int64_t(y + r) * targetw + x;
        const uint8_t* s = scratch + size_t(r) * w;
        // Transparency is decided by the source colour, before the table: a colour that maps to
        // entry 0 is still drawn.
        for (int32_t c = f.sx0; c < f.sx1; ++c)
            if (s[c]) t[c] = remaptable[s[c]];
    }
}

void buildremaptable(const uint8_t* sourcepalette, const uint8_t* targetpalette) {
    for (int s = 0; s < 256; ++s) {
        // This is 3 * 256 * 256, above the largest possible distance of 3 * 255 * 255 = 195,075,
        // so entry 0 is always taken first. Later entries must be strictly nearer, which gives
        // ties to the lowest.
        int32_t best = 196608;
        int bestentry = 0;
        for (int t = 0; t < 256; ++t) {
            int32_t d = 0;
            for (int k = 0; k < 3; ++k) {
                const int32_t e = int32_t(sourcepalette[s * 3 + k]) - int32_t(targetpalette[t * 3 + k]);
                d += e * e;
            }
            if (d < best) {
                best = d;
                bestentry = t;
            }
        }
        remaptable[s] = uint8_t(bestentry);
    }
}

uint8_t darkcolour(uint8_t colour, const uint8_t* palette) {
    int32_t want[3];
    // A colour of (90, 60, 30) looks for the entry nearest to (30, 20, 10).
    for (int k = 0; k < 3; ++k) want[k] = palette[colour * 3 + k] / 3;
    auto distance = [&](int entry) {
        int32_t d = 0;
        for (int k = 0; k < 3; ++k) {
            const int32_t e = int32_t(palette[entry * 3 + k]) - want[k];
            d += e * e;
        }
        return d;
    };
    int best = 0;
    // Entry 0 is the starting choice and keeps any tie. Entries 1 to 16 and 248 to 255 are never
    // tried, so they cannot be a result.
    int32_t bestd = distance(0);
    for (int entry = 17; entry <= 247; ++entry) {
        const int32_t d = distance(entry);
        if (d < bestd) {
            bestd = d;
            best = entry;
        }
    }
    return uint8_t(best);
}

uint8_t* builddarktable(const uint8_t* palette) {
    uint8_t* table = new (std::nothrow) uint8_t[256];
    if (!table) fatalalloc("darktable");
    for (int c = 0; c < 256; ++c) table[c] = darkcolour(uint8_t(c), palette);
    return table;
}

// The table does not follow later changes to gamepalette; after this call the next drawshadow
// builds it afresh from the palette of that moment.
void freeshadowtable() {
    delete[] shadowtable;
    shadowtable = nullptr;
}

void drawshadow(const uint8_t* data, int32_t w, int32_t h, uint8_t* target, int32_t x, int32_t y,
                int32_t targetw, int32_t targeth, lightpoint& light, int32_t mirror) {
    if (!shadowtable) {
        shadowtable = new (std::nothrow) uint8_t[256];
        if (!shadowtable) fatalalloc("shadowtable");
        for (int c = 0; c < 256; ++c) shadowtable[c] = darkcolour(uint8_t(c), gamepalette);
    }
    if (!target || targetw <= 0 || targeth <= 0 || !decodeframe(data, w, h, mirror)) return;

    // Keeps lz - h at 1 or more for the division below. light is the caller's own object, so the
    // raised height stays with it after the call.
    if (int64_t(light.height) - h <= 0) light.height = h + 1;
    int64_t f = int64_t(y) + h - 1;  // the foot row
    if (f >= light.y) return;        // at or below the light: no shadow

    const int64_t lz = light.height;
    const int64_t d = light.y - f;
    // The top row follows from similar triangles. With light.y = 200, a height of 100, h = 50 and
    // the foot row at 100, d is 100 and t is 200 - 100 * 100 / 50 = 0, so the figure spreads over
    // 100 rows.
    int64_t t = light.y - (lz * d) / (lz - h);
    // The shadow's height can round to nothing: then there is no shadow
    // (and no rows to spread the figure over).
    if (f <= t) return;
    // s is the sideways shift for each row upwards and k the source rows for each target row. In
    // the example above k is 50 / 100 = 0.5, so each source row serves two target rows; a sprite
    // 20 columns right of the light gets s = 0.2 and leans right.
    const double s = double(int64_t(x) - light.x) / double(d);
    const double k = double(h) / double(f - t);  // from the unclamped top row
    if (t < 0) t = 0;

    double c = x, r = 0;
    // Rows below the target are passed in one step, with c and r moved along so that the visible
    // part keeps its slant and scale. A foot row of 205 on a target 200 high passes 6 rows and
    // starts at 199.
    if (f >= targeth) {
        const int64_t n = f - targeth + 1;
        c += double(n) * s;
        r += double(n) * k;
        f = targeth - 1;
    }
    // Runs upwards from the foot row and stops before t, so row t itself is not darkened.
    for (; t < f; c += s, r += k, --f) {
        // The source row, kept inside the frame.
        const double rr = std::min(r, double(h));
        const int32_t src = std::clamp(h - 1 - int32_t(std::trunc(rr)), 0, h - 1);
        // A double too large for the integer type has no defined conversion, so a steep slant is
        // limited first.
        const double cc = std::clamp(c, -1e9, 1e9);
        const int64_t left = int64_t(std::trunc(cc));
        const uint8_t* s0 = scratch + size_t(src) * w;
        uint8_t* row = target + f * targetw;
        for (int32_t col = 0; col < w; ++col) {
            const int64_t tx = left + col;
            // The slant can carry a row off either side, so each column is tested on its own.
            if (tx < 0 || tx >= targetw || !s0[col]) continue;
            // Each target pixel is darkened at most once in a call, but a second shadow over the
            // same place darkens it again.
            row[tx] = shadowtable[row[tx]];
        }
    }
}

bool darkmaskpixel(int32_t x, int32_t y) {
    // The range test has to come before the lookup; y picks the string and x the character in it.
    if (x < 0 || y < 0 || x >= darkmasksize || y >= darkmasksize) return false;
    return darkmaskshape[y][x] == 'X';
}

void drawdarkmask(uint8_t* target, int32_t rowskip) {
    if (!target) return;
    // The shape as runs of set pixels, worked out once: the map view stamps
    // a blob on every unknown cell of every frame.
    struct run {
        // Bytes are enough because no value exceeds darkmasksize, which is 50.
        uint8_t row, start, length;
    };
    // Built on the first call and kept for the rest of the program. The top row starts with the
    // runs {0, 4, 1} and {0, 6, 1}.
    static const std::vector<run> runs = [] {
        std::vector<run> v;
        for (int r = 0; r < darkmasksize; ++r)
            for (int c = 0; c < darkmasksize;) {
                if (darkmaskshape[r][c] != 'X') {
                    ++c;
                    continue;
                }
                int e = c;
                while (e < darkmasksize && darkmaskshape[r][e] == 'X') ++e;
                v.push_back({uint8_t(r), uint8_t(c), uint8_t(e - c)});
                c = e;
            }
        return v;
    }();
    // For a buffer 640 wide, rowskip is 590 and the pitch 640. Nothing is clipped, so the whole 50
    // x 50 area must lie inside the target.
    const int64_t pitch = int64_t(darkmasksize) + rowskip;
    for (const run& u : runs) std::memset(target + u.row * pitch + u.start, 0, u.length);
}

void resetspritesfortest() {
    freeshadowtable();
    std::memset(remaptable, 0, sizeof remaptable);
    std::memset(fogblock, 0, sizeof fogblock);
    std::memset(fogsprite, 0, sizeof fogsprite);
    fogspritelength = 0;
}
