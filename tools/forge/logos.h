// The two logos shown at start-up, each in a palette of its own made for
// its pictures (the cursor's entries 248-254 kept):
//   dlgs\publogo.fin  the publisher's logo, one 640 x 480 picture at (0,0),
//                     faded in from black and out again;
//   anim\logo.fin     the developer's logo, 30 pictures of 440 x 340 at
//                     (0,0), shown at (200,140) forward, held, and back:
//                     a crystal that turns and kindles while the name is
//                     swept in by a band of light.
#pragma once

#include <vector>

#include "finwriter.h"
#include "palette.h"

namespace forge {

constexpr int devlogoframes = 30;
constexpr int devlogow = 440, devlogoh = 340;

struct logoset {
    palette pal;
    std::vector<finpicture> pictures;
};

logoset publisherlogo();
logoset developerlogo();

}  // namespace forge
