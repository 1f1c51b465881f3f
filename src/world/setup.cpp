// Setting up a new game: the world file read into the map, start cities,
// passages and start sites where the kind of world asks for them, neutral
// cities with their garrisons, start knowledge.
#include <cstdio>
#include <vector>

#include "platform/fatal.h"
#include "platform/machine/machine.h"
#include "world/gamestate.h"
#include "world/random.h"
#include "world/setupsteps.h"
#include "world/worldgen.h"

namespace {

// Every draw loop of the set-up is bounded; valid worlds never come near.
constexpr long drawbound = 1000000;

// One guard counts the draws of all the loops it is handed to, and passing the bound ends in
// fatalopen with the file's name. Loops that draw until something fits rely on it, since a world
// without a fitting cell would otherwise keep them going for ever.
struct setupdraws {
    const char* file;
    long n = 0;
    void tick() {
        if (++n > drawbound) fatalopen(file);
    }
};

bool isfarm(int16_t t) { return t == 11 || t == 12 || t == 13; }

// The square has sides of 2 * radius + 1 and includes the cell itself, so radius 3 looks at 49
// cells. Cells off the map are skipped, which lets callers ask about cells at an edge.
bool cityinsquare(gamestate& gs, int level, int row, int col, int radius) {
    for (int r = row - radius; r <= row + radius; ++r)
        for (int c = col - radius; c <= col + radius; ++c)
            if (onmap(level, r, c) && gs.map[level][r][c].terrain == terraincity) return true;
    return false;
}

// The window is ten by ten and not centred: it reaches five cells back and four forward. For row
// 20 it covers rows 15 to 24, on this level only.
bool holeinwindow(gamestate& gs, int level, int row, int col) {
    for (int r = row - 5; r <= row + 4; ++r)
        for (int c = col - 5; c <= col + 4; ++c)
            if (onmap(level, r, c)) {
                int16_t t = gs.map[level][r][c].terrain;
                if (t == terrainholeup || t == terrainholedown) return true;
            }
    return false;
}

// The level a start-level draw gives for n players.
int drawstartlevel(int n, int base) {
    // With two players a base of 0 gives level 1 or 2, and a base of 1 gives 2 or 3. Three players
    // draw from 1 to 3, more from 0 to 4, so there are always enough different levels for one
    // each.
    if (n == 2) return base + randomint(2) + 1;
    if (n == 3) return randomint(3) + 1;
    return randomint(5);
}

// Needs at least one player not yet placed; with none left, only the guard ends the loop. The test
// against 5 keeps the index inside placed.
int drawunplaced(gamestate& gs, bool placed[5], setupdraws& guard) {
    for (;;) {
        guard.tick();
        int p = randomint(gs.nplayers);
        if (p >= 0 && p < 5 && !placed[p]) return p;
    }
}

// foundcity is given no player, so curplayer is set before the call, and it stays on the drawn
// player afterwards. The city mark becomes floor first, so the city is founded on a floor cell, as
// the neutral ones are.
void foundfirstcity(gamestate& gs, int level, int row, int col, bool placed[5], setupdraws& guard) {
    int p = drawunplaced(gs, placed, guard);
    gs.curplayer = static_cast<int16_t>(p);
    mapcell& cell = gs.map[level][row][col];
    cell.terrain = terrainfloor;
    classifycell(cell);
    foundcity(gs, level, row, col);
    placed[p] = true;
}

// The two helpers treat the edges differently: clamplevel stops at them (5 becomes 4), while
// resetedge sends the edge levels themselves back to the middle (4 becomes 2, 0 becomes 2).
int clamplevel(int l) { return l < 0 ? 0 : l > 4 ? 4 : l; }
int resetedge(int l) { return (l <= 0 || l >= 4) ? 2 : l; }

}  // namespace

void sharedsitelevels(int nplayers, int base, const std::function<void(int level)>& pick) {
    int l0 = base + randomint(2) + 1;
    int l = l0;
    // The flag only decides which draw means up: a nonzero draw gives 1 for step(true) and -1 for
    // step(false). Swapping the flag keeps the odds but changes the levels that a given run of
    // draws produces.
    auto step = [&](bool upfirst) {
        bool nz = randomint(2) != 0;
        return (nz == upfirst) ? 1 : -1;
    };
    switch (nplayers) {
        case 2:
            for (int k = 0; k < 2; ++k) {
                pick(l);
                // The draw after the second pick moves no site, but it still takes numbers from
                // randomint, so leaving it out would shift the draws that follow.
                if (randomint(3) == 0) l = clamplevel(l + step(true));
            }
            break;
        case 3:
            for (int k = 0; k < 2; ++k) {
                pick(l);
                if (randomint(4) == 0) l = clamplevel(l + step(false));
            }
            l += step(false);
            // The third site always moves one level away, and a step out of 1 to 3 lands on 2:
            // from level 3 a step up gives 4, which becomes 2.
            if (l < 1 || l > 3) l = 2;
            pick(l);
            break;
        case 4:
            // No keeping in range here: the first step leaves 1-3 within 0-4,
            // and a level the second step takes off the map is never picked
            // (the middle step puts anything at or beyond the edges on 2).
            for (int k = 0; k < 2; ++k) {
                pick(l);
                if (randomint(5) == 0) l += step(true);
            }
            // If the first two rounds climbed from 3 to 5, this step gives 4 or 6, and both become
            // 2. The last two picks therefore lie on levels 1 to 3.
            l = resetedge(l + step(false));
            for (int k = 0; k < 2; ++k) {
                pick(l);
                if (randomint(6) == 0) l = resetedge(l + step(true));
            }
            break;
        default:
            pick(l);
            pick(l);
            // Sites three and four share a level one step from the first two. From level 3 a step
            // up gives 4, which resets to 2.
            l = resetedge(l + step(false));
            pick(l);
            pick(l);
            // The fifth site shares a level that already holds sites: the
            // first pick's.
            l = randomint(2) != 0 ? l0 : l + 1;
            if (l <= 0) l = 1;
            // With sites on 2, 2, 3 and 3, l + 1 is 4 and comes back to 3.
            if (l >= 4) l = 3;
            pick(l);
            break;
    }
}

namespace {

// Start sites of kind 1 when they may share levels.
void sharedsites(gamestate& gs, int base) {
    // One count serves all the sites, so pickcitysite may turn down a cell for a city close by
    // only twice in the whole set-up, not twice per site.
    int misses = 0;
    sharedsitelevels(gs.nplayers, base, [&](int level) { pickcitysite(gs, level, misses); });
}

}  // namespace

void giverichfarm(gamestate& gs, int level, int row, int col) {
    // The search reaches one or two rows to each side, and each row draws its own reach of one or
    // two columns. If no floor cell turns up, the map stays as it was.
    int dr = randomint(2) + 1;
    for (int y = row - dr; y <= row + dr; ++y) {
        // Every row draws its width, one off the map too, so that a city on
        // an edge row leaves the same draws to the cities after it.
        int dc = randomint(2) + 1;
        if (y < 0 || y >= maprows) continue;
        for (int x = col - dc; x <= col + dc; ++x) {
            if (x < 0 || x >= mapcols) continue;
            mapcell& m = gs.map[level][y][x];
            if (m.terrain == terrainfloor) {
                m.terrain = terrainrichfood;
                classifycell(m);
                // Stopping here also skips the width draws of the rows below, so the number of
                // draws depends on the terrain around the city.
                return;
            }
        }
    }
}

// Draws cells until one is a farm that passes the distance rules, then turns it into a city mark
// without founding the city. For the first 499 farm cells met, a city within 15 rows and columns
// rules the cell out; from the 500th on only the short distance of 3 counts, and that only while
// nearmisses is below 2.
void pickcitysite(gamestate& gs, int level, int& nearmisses) {
    setupdraws guard{"map.dat"};
    int count = 0;
    for (;;) {
        guard.tick();
        int r = randomint(74), c = randomint(74);
        mapcell& cell = gs.map[level][r][c];
        if (!isfarm(cell.terrain)) continue;
        ++count;
        if (count < 500 && cityinsquare(gs, level, r, c, 15)) continue;
        if (nearmisses < 2 && cityinsquare(gs, level, r, c, 3)) {
            // Starting the count again brings the wide distance back for another 499 farm cells.
            count = 0;
            ++nearmisses;
            continue;
        }
        cell.terrain = terraincity;
        classifycell(cell);
        return;
    }
}

// Returns 0 with nothing changed when the players are not ready, and 1 when the world is set up.
// The steps share one stream of random draws, so moving a step or adding a draw changes everything
// drawn after it.
int setupnewgame(gamestate& gs, const char* filename) {
    // The players must be built first (two to five and the extra side).
    if (!gs.players || gs.nplayers < 2 || gs.nplayers > maxplayers) return 0;
    FILE* f = machine::dosopen(filename, "rb");
    if (!f) fatalopen(filename);
    // The spare byte exposes a file that is too long: it reads as worldfilesize + 1 bytes and is
    // refused like a short one.
    std::vector<uint8_t> data(worldfilesize + 1);
    size_t got = std::fread(data.data(), 1, data.size(), f);
    std::fclose(f);
    if (got != static_cast<size_t>(worldfilesize)) fatalopen(filename);
    if (!gs.map) {
        gs.map = makemap();
        gs.marks.markall();
        gs.terrainbits.drop();
    }
    setupdraws guard{filename};

    // chosen marks the levels that keep their cities in kind 0, used the levels that already hold
    // a start site in kind 1, and placed the players who have their first city.
    bool chosen[5] = {}, placed[5] = {}, used[5] = {};
    const int n = gs.nplayers;
    const int kind = gs.mapkind;
    // Drawn once and kept for all the level draws, so that two players draw from the same pair of
    // levels.
    int base = randomint(2);

    // 2. Start levels of the fixed world.
    if (kind == 0) {
        int count = 0;
        while (count < n) {
            guard.tick();
            int l = drawstartlevel(n, base);
            if (!chosen[l]) {
                chosen[l] = true;
                ++count;
            }
        }
    }

    // 3. Read the world.
    size_t at = 0;
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c, at += 2) {
                mapcell& cell = gs.map[l][r][c];
                // Each cell is two bytes, low byte first, ordered by level, row and column: the
                // bytes 11 and 0 give code 11, a farm.
                cell.terrain = static_cast<int16_t>(data[at] | data[at + 1] << 8);
                setmetalamount(cell);
                // Kind 0 keeps cities only on the chosen levels. Kind 1 drops all cities and holes
                // of the file, because it places its own below.
                if (cell.terrain == terraincity && ((kind == 0 && !chosen[l]) || kind == 1))
                    cell.terrain = terrainfloor;
                if (kind == 1 && (cell.terrain == terrainholeup || cell.terrain == terrainholedown))
                    cell.terrain = terrainfloor;
                classifycell(cell);
                if (cell.terrain == terraincity) foundfirstcity(gs, l, r, c, placed, guard);
            }

    if (kind != 0) {
        gs.curplayer = 0;
        if (kind == 1) {
            // 6.1 Passages.
            for (int l = 0; l < maplevels; ++l) {
                // Each level makes five passages of its own, and its neighbours' passages add
                // holes to it as well. A draw that fits nowhere, such as going up from level 0, is
                // simply repeated.
                int made = 0;
                while (made < 5) {
                    guard.tick();
                    int c = randomint(75), r = randomint(75);
                    if (holeinwindow(gs, l, r, c)) continue;
                    int d = randomint(2);
                    mapcell& here = gs.map[l][r][c];
                    if (d == 1 && l > 0) {
                        mapcell& up = gs.map[l - 1][r][c];
                        // Both ends must be floor before either is written, so a passage never has
                        // only one end. The two holes share row and column.
                        if (here.terrain == terrainfloor && up.terrain == terrainfloor) {
                            here.terrain = terrainholeup;
                            up.terrain = terrainholedown;
                            classifycell(here);
                            classifycell(up);
                            ++made;
                        }
                    } else if (d == 0 && l < 4) {
                        mapcell& down = gs.map[l + 1][r][c];
                        if (here.terrain == terrainfloor && down.terrain == terrainfloor) {
                            here.terrain = terrainholedown;
                            down.terrain = terrainholeup;
                            classifycell(here);
                            classifycell(down);
                            ++made;
                        }
                    }
                }
            }
            // 6.2, 6.3 Start sites.
            if (gs.extracities == 0) {
                int sites = 0;
                while (sites < n) {
                    guard.tick();
                    int r = randomint(73), c = randomint(73);
                    int l;
                    // The level is marked as used only once a farm is hit; a miss draws both cell
                    // and level again. The offset of 1 keeps sites off row 0 and column 0.
                    do {
                        guard.tick();
                        l = drawstartlevel(n, base);
                    } while (used[l]);
                    mapcell& cell = gs.map[l][r + 1][c + 1];
                    if (isfarm(cell.terrain)) {
                        cell.terrain = terraincity;
                        classifycell(cell);
                        used[l] = true;
                        ++sites;
                    }
                }
            } else {
                sharedsites(gs, base);
            }
        }
        // 7. First cities of kind 1, and a rich farm beside every start city.
        for (int l = 0; l < maplevels; ++l)
            for (int r = 0; r < maprows; ++r)
                for (int c = 0; c < mapcols; ++c) {
                    if (gs.map[l][r][c].terrain != terraincity) continue;
                    // In other kinds the cities were founded while the file was read. Here the
                    // sites are first known now, and each goes to a randomly drawn player.
                    if (kind == 1) foundfirstcity(gs, l, r, c, placed, guard);
                    giverichfarm(gs, l, r, c);
                }
    }

    // 8. The extra side and its neutral cities.
    gs.curplayer = static_cast<int16_t>(n);
    player& extra = gs.players[n];
    extra.food = 0;
    extra.bronze = 0;
    const int perlevel = kind == 0 ? 10 : 8;
    const itemstat* items = gs.itemtable.get();
    for (int l = 0; l < maplevels; ++l) {
        int cities = 0;
        // The limit of 500 draws lets a crowded level end up with fewer cities instead of looping
        // on.
        for (int draw = 0; draw < 500 && cities < perlevel; ++draw) {
            int c = randomint(75), r = randomint(75);
            if (cityinsquare(gs, l, r, c, 3)) continue;
            if (gs.map[l][r][c].terrain != terrainfloor) continue;
            city* nc = foundcity(gs, l, r, c);
            nc->oldterrain = 1;
            // Gives 91 to 150.
            nc->population = static_cast<float>(randomint(60) + 90) + 1.0f;
            mapcell& cell = gs.map[l][r][c];
            cell.display = 15;
            cell.owner = static_cast<uint8_t>(n);
            int body = randomint(8);
            int i1;
            do {
                guard.tick();
                // Leaves 24 to 28 and 30 as the possible main items.
                i1 = randomint(8) + 23;
            } while (i1 == 23 || i1 == 29);
            // 76 draws out of 100 give no second item; the others give item 71 or 72.
            int i2 = randomint(100) <= 75 ? 0 : randomint(2) + 71;
            // The extra side never pays upkeep; keep the usual rule anyway.
            int cost = 10;
            if (items) cost += items[i1].productioncost + (i2 ? items[i2].productioncost : 0);
            // Whole division with a floor of 1: a cost of 39 gives 1, a cost of 40 gives 2.
            int upkeep = cost / 20 < 1 ? 1 : cost / 20;
            int groups = randomint(4) + 2;
            // The two to five groups of a garrison are alike, with one member each.
            for (int g = 0; g < groups; ++g) creategroup(gs, l, r, c, designword(body, i1, i2, 0), upkeep);
            ++cities;
        }
    }

    // 9. Start knowledge.
    gs.curplayer = 0;
    // An unknown mode counts as 'n'. The letters are written after all cities and groups exist, so
    // they replace whatever knowledge those steps left.
    uint8_t letter = gs.knowledgemode == 'c' ? 'c' : gs.knowledgemode == 'm' ? 'm' : 'n';
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c)
                for (int p = 0; p < 5; ++p) gs.map[l][r][c].known[p] = letter;
    gs.marks.markall();
    // The set-up writes cells without noteterrain, so the rows are dropped and read afresh at
    // their next use.
    gs.terrainbits.drop();

    // 10.
    for (int p = 0; p < n; ++p) {
        aiplayer* ai = computerof(gs, p);
        // Comes after the garrisons, because creategroup calls the zone hooks of the computer
        // players for each group it places.
        if (ai && worldseams.airesetzones) worldseams.airesetzones(*ai);
    }
    if (worldseams.setfightplayers) worldseams.setfightplayers(gs, n);
    return 1;
}
