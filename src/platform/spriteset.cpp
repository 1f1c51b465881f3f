/*
 * Loads sprite files into vectors of frames and checks each field on the way. loadsprites fills a
 * private set and hands it over, together with the palette, only when the last frame has passed.
 * needsprites turns a refusal into fatalopen, and freesprites gives the memory back.
 */
#include "platform/spriteset.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/fatal.h"
#include "platform/gamepalette.h"
#include "platform/machine/machine.h"
#include "platform/sprite.h"

namespace {

// Goes through int32_t before widening, so the bytes FF FF FF FF give -1 and the range checks see
// negative values.
int64_t le32(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

}  // namespace

bool loadsprites(const char* name, std::vector<spriteframe>& frames) {
    frames.clear();
    std::unique_ptr<FILE, int (*)(FILE*)> f(machine::dosopen(name, "rb"), std::fclose);
    if (!f) return false;
    if (std::fseek(f.get(), 0, SEEK_END) != 0) return false;
    long filesize = std::ftell(f.get());
    std::rewind(f.get());
    // 779 bytes are the 7-byte magic, 768 of palette and the 4-byte count at 775.
    uint8_t head[779];
    if (filesize < 779 || std::fread(head, 1, 779, f.get()) != 779) return false;
    if (std::memcmp(head, "sprites", 7) != 0) return false;
    int64_t count = le32(head + 775);
    long left = filesize - 779;
    // Bounds the allocation below by the file's real size: each frame takes at least its 20-byte
    // header, so 1000 bytes after the head allow at most 50.
    if (count < 0 || count * 20 > left) return false;
    std::vector<spriteframe> set(static_cast<size_t>(count));
    for (spriteframe& fr : set) {
        uint8_t h[20];
        if (std::fread(h, 1, 20, f.get()) != 20) return false;
        left -= 20;
        int64_t x = le32(h), y = le32(h + 4), w = le32(h + 8), ht = le32(h + 12), size = le32(h + 16);
        // Values the in-memory frame cannot hold are refused, not cut to a byte.
        if (x < -128 || x > 127 || y < -128 || y > 127 || w < 1 || w > 255 || ht < 1 || ht > 255) return false;
        if (size < 0 || size > left) return false;
        fr.x = int8_t(x);
        fr.y = int8_t(y);
        fr.w = uint8_t(w);
        fr.h = uint8_t(ht);
        fr.data.resize(size_t(size));
        if (size && std::fread(fr.data.data(), 1, size_t(size), f.get()) != size_t(size)) return false;
        left -= long(size);
        if (!spriterowsvalid(fr.data.data(), fr.data.size(), fr.w, fr.h)) return false;
    }
    std::memcpy(gamepalette, head + 7, 768);
    frames = std::move(set);
    return true;
}

std::vector<spriteframe> needsprites(const char* name, int32_t minframes) {
    std::vector<spriteframe> frames;
    if (!loadsprites(name, frames) || int64_t(frames.size()) < minframes) fatalopen(name);
    return frames;
}

void freesprites(std::vector<spriteframe>& frames) {
    // clear alone would keep the capacity; shrink_to_fit asks for it back.
    frames.clear();
    frames.shrink_to_fit();
}
