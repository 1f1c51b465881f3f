// A saved game read back must be a game the rules can play: the checks a
// running game keeps after every round, asked of the image before it
// replaces anything. The loader places the groups on their cells itself,
// so what is asked here is what the file alone decides: each group of a
// side's list is that side's, on the map, with members of hit points not
// below 0; each city on a city cell of its side with people in bounds; no
// stock and no cell's metal below 0; each computer player's memory its own.
#include "ai/aiplayer.h"
#include "rules/invariants.h"
#include "savegame/savegame.h"

std::vector<std::string> checkimage(const saveimage& image) {
    std::vector<std::string> lines;
    const int n = image.header.nplayers;
    if (!image.players || !image.map || n < 2 || n > maxplayers) {
        lines.emplace_back("not a whole game");
        return lines;
    }
    for (int s = 0; s <= n; ++s) {
        for (const owned<unitgroup>& g : image.groups[s])
            if (g) checkgrouprecord(lines, s, *g);
        for (const owned<city>& c : image.cities[s])
            if (c) checkcityrecord(lines, image.map, s, *c);
        checkplayerstocks(lines, s, image.players[s]);
    }
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c) checkcellrecord(lines, l, r, c, image.map[l][r][c]);
    for (int p = 0; p < n; ++p) {
        const aiplayer* ai = image.computers[p].get();
        if (!ai) continue;
        if (!aiplayerissound(*ai, n) || ai->selfindex != p)
            lines.emplace_back("computer player " + std::to_string(p) + ": its memory is not sound");
    }
    return lines;
}
