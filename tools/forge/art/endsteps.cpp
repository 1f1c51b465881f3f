// Forge steps for the end-of-game pictures and the replay notice.
#include "art/endpictures.h"
#include "art/races.h"
#include "art/sheet.h"
#include "finwriter.h"

namespace {

// Carries over the frame's place as well as its size, so a picture smaller than its area keeps its
// position.
forge::finpicture topicture(const art::frame& f) {
    forge::finpicture p;
    p.x = f.x, p.y = f.y, p.w = f.w, p.h = f.h;
    p.pixels.assign(f.px.begin(), f.px.end());
    return p;
}

}  // namespace

FORGE_STEP(art_endpictures) {
    // Indexed by race number, so the order must match the one victorypicture takes.
    static const char* names[art::races] = {"dlgs\\troll.fin", "dlgs\\human.fin", "dlgs\\berg.fin", "dlgs\\gakk.fin",
                                           "dlgs\\nama.fin",  "dlgs\\tarc.fin",  "dlgs\\advar.fin", "dlgs\\dwarf.fin"};
    for (int r = 0; r < art::races; ++r) {
        // Declared inside the loop so that each race's picture fills a fresh palette, which must
        // happen before the write below uses it.
        forge::palette pal;
        auto f = art::victorypicture(r, pal);
        out.write(names[r], forge::finset({topicture(f)}, pal));
        if (r < 2) art::writesheet(r ? "victory1" : "victory0", {f}, 1, 1, &pal);
    }
    forge::palette pal;
    auto lose = art::defeatpicture(pal);
    out.write("dlgs\\lose.fin", forge::finset({topicture(lose)}, pal));
    art::writesheet("defeat", {lose}, 1, 1, &pal);
    auto notice = art::replaynotice();
    // Unlike the end pictures, the notice is written without a palette.
    out.write("dlgs\\playing.fin", forge::finset({topicture(notice)}));
    art::writesheet("replaynotice", {notice}, 1, 2);
}
