// Forge steps for the cell animations of the map window.
#include "art/cellanims.h"
#include "art/output.h"
#include "art/sheet.h"

FORGE_STEP(art_cellanims) {
    // The order follows the side number passed to bannerframes, so moving a name would write one
    // side's colours into another side's file.
    static const char* banners[9] = {"spr\\aqua.spr",  "spr\\yellow.spr", "spr\\blue.spr",
                                     "spr\\black.spr", "spr\\green.spr",  "spr\\red.spr",
                                     "spr\\orange.spr", "spr\\purple.spr", "spr\\white.spr"};
    std::vector<art::frame> all;
    // Copies each set into one list for the cellanims sheet: 5 pick, 36 banner, 18 belt and 4
    // building frames. The rotors stay out and get their own sheet.
    auto keep = [&](const std::vector<art::frame>& f) { all.insert(all.end(), f.begin(), f.end()); };
    auto pick = art::pickframes();
    art::writesprites(out, "spr\\pick.spr", pick);
    keep(pick);
    for (int s = 0; s < 9; ++s) {
        auto b = art::bannerframes(s == 8 ? 8 : s);
        art::writesprites(out, banners[s], b);
        keep(b);
    }
    static const char* belts[3] = {"spr\\beltbr.spr", "spr\\beltir.spr", "spr\\beltmi.spr"};
    for (int m = 0; m < 3; ++m) {
        auto b = art::beltframes(m);
        art::writesprites(out, belts[m], b);
        keep(b);
    }
    auto build = art::buildframes();
    art::writesprites(out, "spr\\build.spr", build);
    keep(build);
    art::writesheet("cellanims", all, 12, 3);
    auto rotor = art::rotorframes();
    art::writesprites(out, "spr\\rotor.spr", rotor);
    // Rotor frames run by direction, then machine, then 12 spin steps, so 72 frames are all three
    // machines in the first two directions.
    std::vector<art::frame> somerotors(rotor.begin(), rotor.begin() + 72);
    art::writesheet("rotors", somerotors, 12, 2);
}
