// The video BIOS and VBE of the virtual card, and its linear memory.
#include <algorithm>

#include "platform/machine/state.h"

namespace machine {

namespace {

// 640 x 480 is 307,200 bytes, which takes five banks of 65,536.
constexpr size_t pagebytes = 327680;  // one 640 x 480 page in whole 64 KB banks

const vbemode* findmode(uint16_t number) {
    for (const vbemode& m : ms().video.card.modes)
        if (m.number == number) return &m;
    return nullptr;
}

}  // namespace

vbecard& card() { return ms().video.card; }

// Video memory holds at least two pages whatever the card reports: with 512 KB, 524,288 is raised
// to 655,360 bytes. Only a change of size reallocates, and that clears the contents and ends the
// life of pointers got from vram().
void sizevram() {
    videostate& v = ms().video;
    size_t want = std::max<size_t>(size_t(v.card.memorykb) * 1024, 2 * pagebytes);
    if (v.vram.size() != want) v.vram.assign(want, 0);
}

uint8_t* vram() {
    sizevram();
    return ms().video.vram.data();
}

size_t vramsize() {
    sizevram();
    return ms().video.vram.size();
}

uint32_t displaystart() { return ms().video.start; }

vbeinfo vbecontrollerinfo() {
    const vbecard& c = card();
    vbeinfo info;
    if (!c.present) return info;
    info.ok = true;
    info.version = c.version;
    for (const vbemode& m : c.modes) info.modelist.push_back(m.number);
    // Counted in 64 KB units, so 1024 KB gives 16; the cap keeps the count from wrapping in 16
    // bits.
    info.totalmemory64k = uint16_t(std::min<uint32_t>(c.memorykb / 64, 0xFFFF));
    info.oem = c.oem;
    return info;
}

bool vbemodeinfo(uint16_t mode, vbemode& out) {
    if (!card().present) return false;
    const vbemode* m = findmode(mode);
    if (!m) return false;
    out = *m;
    return true;
}

bool vbesetmode(uint16_t mode) {
    if (!card().present) return false;
    // Bit 14 asks for the linear frame buffer (ours always is), bit 15 keeps
    // the contents of video memory.
    const vbemode* m = findmode(mode & 0x3FFF);
    // Attribute bit 0 marks a mode the hardware supports; a listed mode without it is refused
    // before any state changes.
    if (!m || !(m->attributes & 1)) return false;
    videostate& v = ms().video;
    sizevram();
    if (!(mode & 0x8000)) std::fill(v.vram.begin(), v.vram.end(), 0);
    v.graphics = true;
    v.mode = m->number;
    // A mode that gives no pitch has its rows packed, one byte a pixel.
    v.pitch = m->pitch ? m->pitch : m->width;
    v.start = 0;
    v.mask = 0xFF;
    host().setgraphics(true);
    return true;
}

bool vbesetdisplaystart(uint32_t pixel, uint32_t line) {
    const vbecard& c = card();
    if (!c.present || !c.displaystart) return false;
    videostate& v = ms().video;
    v.start = line * v.pitch + pixel;
    return true;
}

bool vbesetdacwidth(int bits, int& answered) {
    if (!card().present) return false;
    (void)bits;
    answered = 6;  // the DAC of this card has 6-bit components only
    return true;
}

uint8_t biosgetmode() {
    const videostate& v = ms().video;
    // Only the low byte of a VBE mode fits the answer, so 0x101 reads back as 0x01.
    return v.graphics ? uint8_t(v.mode & 0xFF) : v.biosmode;
}

void biossetmode(uint8_t mode) {
    videostate& v = ms().video;
    // Bit 7 is a flag and not part of the number, so 0x83 is kept as 0x03.
    v.biosmode = mode & 0x7F;
    v.graphics = false;
    v.textrows = 25;
    v.start = 0;
    v.mask = 0xFF;
    host().setgraphics(false);
}

int biostextrows() { return ms().video.textrows; }
void biosload8x8font() { ms().video.textrows = 50; }
void settextrows(int rows) { ms().video.textrows = rows; }
bool graphicsmode() { return ms().video.graphics; }

}  // namespace machine
