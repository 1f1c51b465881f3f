// The sound bank's index and the checks on each WAV image before the mixer
// gets it.
#include <mikmod.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/machine/machine.h"
#include "platform/sound.h"
#include "platform/soundbank.h"

soundentry* soundindex = nullptr;
int32_t soundcount = 0;

namespace {

std::string bankname;
long banksize = 0;
const char* lasterror = "";

int32_t rd32(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
}
uint16_t rd16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

int32_t fail(const char* why) {
    lasterror = why;
    return 255;
}

}  // namespace

const char* soundlasterror() { return lasterror; }

void freesoundindex() {
    std::free(soundindex);
    soundindex = nullptr;
    soundcount = 0;
    bankname.clear();
    banksize = 0;
}

int32_t loadsoundindex(const char* name) {
    freesoundindex();
    std::FILE* f = machine::dosopen(name, "rb");
    if (!f) return 0;
    bool ok = false;
    uint8_t head[11];
    long size = 0;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    std::rewind(f);
    if (std::fread(head, 1, 11, f) == 11 && std::memcmp(head, "wavfile", 7) == 0) {
        int32_t n = rd32(head + 7);
        // A count the file cannot hold is a broken bank, not a reason to
        // allocate wildly.
        if (n > 0 && 11 + 9 * int64_t(n) <= size) {
            soundindex = static_cast<soundentry*>(std::malloc(sizeof(soundentry) * size_t(n)));
            if (soundindex && std::fread(soundindex, sizeof(soundentry), size_t(n), f) == size_t(n)) {
                soundcount = n;
                ok = true;
            }
        }
    }
    std::fclose(f);
    if (!ok) {
        freesoundindex();
        return 0;
    }
    bankname = name;
    banksize = size;
    return 1;
}

bool soundimage(int32_t id, int32_t& offset, int32_t& length) {
    if (!soundindex || id < 0 || id >= soundcount) return false;
    offset = soundindex[id].offset;
    length = soundindex[id].length;
    // The image must lie after the index and inside the file.
    return offset >= 11 + 9 * int64_t(soundcount) && length > 0 && int64_t(offset) + length <= banksize;
}

bool readsoundimage(int32_t offset, int32_t length, uint8_t* buffer) {
    std::FILE* f = machine::dosopen(bankname.c_str(), "rb");
    if (!f) return false;
    bool ok = std::fseek(f, offset, SEEK_SET) == 0 && std::fread(buffer, 1, size_t(length), f) == size_t(length);
    std::fclose(f);
    return ok;
}

int32_t loadwavsample(const uint8_t* b, int32_t length, SAMPLE*& out) {
    out = nullptr;
    lasterror = "";
    // RIFF, WAVE, a format chunk of at least 16 bytes, the data chunk right
    // after it, and data that fits in the image.
    if (length < 36 || std::memcmp(b, "RIFF", 4) || std::memcmp(b + 8, "WAVE", 4) || std::memcmp(b + 12, "fmt ", 4))
        return fail("Not a WAV file");
    int64_t fmtlen = rd32(b + 16);
    if (fmtlen < 16 || rd16(b + 20) != 1) return fail("Not a WAV file");
    int64_t datahead = 20 + fmtlen;
    if (datahead + 8 > length || std::memcmp(b + datahead, "data", 4)) return fail("Not a WAV file");
    if (rd16(b + 22) != 1) return fail("Only mono WAV's are supported");
    int64_t datalen = uint32_t(rd32(b + datahead + 4));
    if (datalen > length - (datahead + 8)) return fail("Not a WAV file");
    out = Sample_LoadMem(reinterpret_cast<const char*>(b), int(datahead + 8 + datalen));
    if (!out) return fail("Not a WAV file");
    out->volume = 64;
    out->loopstart = out->loopend = 0;
    return 1;
}
