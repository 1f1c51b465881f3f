/*
 * Writes the map window's sprite sets one after another, ending with a growth file per city size,
 * where the loop index both names the file and picks its frames.
 */
#include "art/mapart.h"

#include <cstdio>

#include "art/citygrowth.h"
#include "art/citytiles.h"
#include "art/output.h"
#include "art/pathsigns.h"
#include "art/terrain.h"

namespace art {

void writemapart(const forge::output& out) {
    writesprites(out, "spr\\tile.spr", tileframes());
    writesprites(out, "spr\\tex7.spr", floorframes());
    writesprites(out, "spr\\direct.spr", pathsignframes());
    for (int s = 0; s < citysizes; ++s) {
        char name[32];
        std::snprintf(name, sizeof name, "anim\\city%d.spr", s);
        writesprites(out, name, citygrowthframes(s));
    }
}

}  // namespace art
