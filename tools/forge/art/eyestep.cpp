// Forge step for the eye's frames (dlgs\meye.fin): the head of a picture
// set, a frame count, then per frame 8 zero bytes, the width, the height and
// the raw pixels.
#include "art/eye.h"
#include "art/sheet.h"
#include "forge.h"
#include "palette.h"

FORGE_STEP(art_eye) {
    auto frames = art::eyeframes();
    forge::bytes b;
    forge::putbytes(b, "lastcom");
    const auto& pal = forge::gamepalette();
    b.insert(b.end(), pal.begin(), pal.end());
    forge::put32(b, uint32_t(frames.size()));
    for (auto& f : frames) {
        for (int i = 0; i < 8; ++i) forge::put8(b, 0);
        forge::put32(b, uint32_t(f.w));
        forge::put32(b, uint32_t(f.h));
        b.insert(b.end(), f.px.begin(), f.px.end());
    }
    out.write("dlgs\\meye.fin", b);
    art::writesheet("eye", frames, 5, 3);
}
