/*
 * Works in two passes: the first checks, packs and verifies each picture, the second writes the
 * headers and then the data. Packing comes first because a header needs its picture's packed size,
 * and the offsets are running sums of those sizes. A bad picture therefore throws before any
 * output is built.
 */
#include "finwriter.h"

#include <stdexcept>
#include <string>

#include "lzssenc.h"
#include "platform/lzss.h"

namespace forge {

bytes finset(const std::vector<finpicture>& pictures, const palette& pal) {
    std::vector<bytes> packed;
    packed.reserve(pictures.size());
    for (size_t k = 0; k < pictures.size(); ++k) {
        const finpicture& p = pictures[k];
        std::string which = "picture " + std::to_string(k) + ": ";
        if (p.w <= 0 || p.h <= 0 || long(p.w) * p.h > 640L * 480)
            throw std::invalid_argument(which + "size out of range");
        if (p.x < -32768 || p.x > 32767 || p.y < -32768 || p.y > 32767)
            throw std::invalid_argument(which + "place out of range");
        if (p.pixels.size() != size_t(p.w) * size_t(p.h))
            throw std::invalid_argument(which + "pixel count is not w x h");
        bytes data = lzssencode(p.pixels);
        // Read it back the way the game does before trusting it.
        bytes back(p.pixels.size());
        unpackinto(data.data(), uint32_t(data.size()), back.data(), uint32_t(back.size()));
        // A mismatch is a logic_error, not an invalid_argument: the picture passed its checks, so
        // the packing is at fault.
        if (back != p.pixels) throw std::logic_error(which + "LZSS round trip failed");
        packed.push_back(std::move(data));
    }
    bytes out;
    putbytes(out, "lastcom");
    out.insert(out.end(), pal.begin(), pal.end());
    put32(out, uint32_t(pictures.size()));
    // Data starts after the 7-byte magic, 768 palette bytes, 4-byte count and the headers: with
    // two pictures the first offset is 779 + 48 = 827.
    uint32_t offset = uint32_t(779 + 24 * pictures.size());
    for (size_t k = 0; k < pictures.size(); ++k) {
        const finpicture& p = pictures[k];
        put32(out, uint32_t(p.x));
        put32(out, uint32_t(p.y));
        put32(out, uint32_t(p.w));
        put32(out, uint32_t(p.h));
        put32(out, offset);
        put32(out, uint32_t(packed[k].size()));
        offset += uint32_t(packed[k].size());
    }
    for (const bytes& d : packed) out.insert(out.end(), d.begin(), d.end());
    return out;
}

}  // namespace forge
