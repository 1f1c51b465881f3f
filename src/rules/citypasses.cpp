// The two passes over the current player's cities in the start of turn:
// growth, magic and the farmed area first; production, research and the
// finished unit after the harvest.
#include "platform/sound.h"
#include "platform/unitfigure.h"
#include "platform/warnbox.h"
#include "rules/rulesseams.h"
#include "rules/shipments.h"
#include "rules/turnsteps.h"
#include "rules/viewcentre.h"
#include "rules/workforce.h"
#include "world/gamestate.h"


namespace {

// 11.1-11.6 for one city.
void growandclaim(gamestate& gs, int p, city& c, int32_t& total, int32_t& n, aiplayer* ai) {
    player& pl = gs.players[p];
    c.newcity = 0;
    // Growth comes first, so the magic and the total below use the population it leaves.
    growcity(c, pl);
    pl.magicpoints = int32_t(float(pl.magicpoints) + c.population * c.sharemagic * float(c.productivity));
    // The sum is cut to a whole number after each city: two cities of 2.5 people give 2, then 4,
    // not 5. Magic points are cut the same way.
    total = int32_t(float(total) + c.population);
    ++n;
    // The extra side, at index nplayers, claims no land.
    if (p != gs.nplayers) claimcityarea(gs, c, p);
    if (ai && rulesseams.aifirstcitypass) rulesseams.aifirstcitypass(gs, p, *ai, c);
}

// 17.3: a human is shown the city that cannot build and told why; the
// engineer question may let the build go on.
int16_t refusal(gamestate& gs, player& pl, city& c, int16_t b) {
    // The city is selected and centred before any box opens, so that the player sees which one is
    // meant.
    gs.selcity = &c;
    gs.cityselected = 1;
    selectcell(gs, c.level, c.row, c.col);
    centreon(gs, c.level, c.row, c.col);
    playsfx(2);
    if (b == -1) warnbox("Not enough metal to keep building");
    if (b == -2) warnbox("Population too low to keep building");
    // Codes -1 and -2 end here, and producein then drops the build. Only -3 leads to the question.
    if (b != -3) return b;
    // Without the seam the answer counts as yes.
    const bool yes = !rulesseams.askquestion || rulesseams.askquestion(gs, 3);
    if (!yes) {
        pl.askengineer = 2;
        return b;
    }
    // Set before the second call, which is handed the same player.
    pl.askengineer = 0;
    // Asked again, the build must not count this turn's production twice:
    // it goes on with what is gathered already.
    return buildcityunits(c, pl, gs.itemtable.get(), 0.0f);
}

// 17.6: all research done, its share goes to magic (or to the city level).
void researchcomplete(gamestate& gs, int p) {
    player& pl = gs.players[p];
    // researchlocked makes this a single change: producein calls it for each city, but the first
    // call that finds all research done shifts the shares of all the player's cities.
    if (!pl.researchrecord || !pl.researchrecord->alldone || pl.researchlocked) return;
    pl.researchlocked = 1;
    for (citynode* n = gs.cityhead[p].get(); n; n = n->next.get()) {
        city& c = *n->object;
        (c.lockmagic ? c.sharelevel : c.sharemagic) += c.shareresearch;
        // Cleared only after it was added to the other share, so the city's shares keep their sum.
        c.shareresearch = 0.0f;
        c.lockresearch = 1;
    }
}

void breakthrough(gamestate& gs, int p, aiplayer* ai) {
    research* r = gs.players[p].researchrecord.get();
    if (!r || !r->fresh) return;
    // For a computer the seam is called and fresh is left as it is; only the human's path below
    // clears it.
    if (ai) {
        if (rulesseams.aibreakthrough) rulesseams.aibreakthrough(gs, p, *ai);
        return;
    }
    if (!gs.players[p].human) return;
    playsfx(21);
    if (rulesseams.breakthrough) rulesseams.breakthrough(gs);
    // Cleared after the seam has run, so that the player's next city in the same pass does not
    // announce it again.
    r->fresh = 0;
}

void settier(gamestate& gs, int p) {
    const player& pl = gs.players[p];
    // The table goes by race, not by player, hence the range check on the race.
    if (pl.race >= 0 && pl.race < figureraces) magictier[pl.race] = uint8_t(highestmagiclevel(gs, p));
}

// 17.9: the unit a finished build gives.
void finishedunit(gamestate& gs, int p, city& c, aiplayer* ai) {
    player& pl = gs.players[p];
    // A finished unit is shipped while the destination is still the player's city. Otherwise
    // shipping is switched off and the unit is placed at home, as for a city that does not ship.
    if (c.shipunits && iscityof(gs, p, c.shiplevel, c.shiprow, c.shipcol)) {
        addunitshipment(gs, c.level, c.row, c.col, c.shiplevel, c.shiprow, c.shipcol, c.buildbody, c.builditem1,
                        c.builditem2, c.builditem3, c.buildupkeep);
        if (ai) c.buildcost = 0;
        return;
    }
    if (c.shipunits) {
        c.shipunits = 0;
        // Cleared before the unit is placed, so it gets role 0 below.
        c.aibuild = 0;
        if (pl.human) {
            gs.selcol = c.col, gs.selrow = c.row;
            centreon(gs, c.level, c.row, c.col);
            warnbox("Can no longer ship to destination");
        }
    }
    groupmember u;
    u.body = c.buildbody, u.item1 = c.builditem1, u.item2 = c.builditem2, u.item3 = c.builditem3;
    u.upkeep = c.buildupkeep;
    // No computer player is passed, even for a computer's city, so the role tests and mustering
    // are skipped. The next line then replaces a role placeunit may have set.
    unitgroup* g = placeunit(gs, c.level, c.row, c.col, u, nullptr);
    if (g) g->role = c.aibuild;
    if (!ai) return;
    // Done even when placeunit found no room and g is null. A human city's buildcost keeps its
    // value.
    c.buildcost = 0;
    if (g && isengineer(u.item1) && rulesseams.aicountdigger) rulesseams.aicountdigger(gs, *ai);
}

void producein(gamestate& gs, int p, city& c, float starvation, aiplayer* ai) {
    player& pl = gs.players[p];
    c.population *= starvation;
    // Starvation can shrink a city but not empty it: even a factor of 0 leaves one person.
    if (c.population <= 1.0f) c.population = 1.0f;
    const float x = freelabour(gs);
    int16_t b = buildcityunits(c, pl, gs.itemtable.get(), x);
    if (b < 0 && pl.human) b = refusal(gs, pl, c, b);
    // Still refused, or refused to a player who is not human: b = 0 and a buildcost of 0 both keep
    // finishedunit from being called below.
    if (b < 0) {
        b = 0;
        c.buildcost = 0;
    }
    cityprogress(c, float(b - 1), pl, x);
    researchcomplete(gs, p);
    breakthrough(gs, p, ai);
    settier(gs, p);
    if (b != 0 && c.buildcost != 0) finishedunit(gs, p, c, ai);
    if (ai && rulesseams.aisecondcitypass) rulesseams.aisecondcitypass(gs, p, *ai, c);
}

}  // namespace

// Returns the factor for secondcitypass: 1.0 when the food suffices. With 4 cities, an average of
// 10 and 30 food, 40 are needed, the store falls to -10, and the factor is 30 / 40 - 0.05 = 0.70.
float eatfood(gamestate& gs, int32_t cities, int32_t average) {
    player& pl = gs.players[gs.curplayer];
    if (pl.race == 2) return 1.0f;
    const int32_t eaten = cities * average;
    pl.food -= eaten;
    if (pl.food >= 0) return 1.0f;
    if (pl.human) warnbox("Not enough food to keep citizens alive");
    gs.citysizeflag = 1;
    // Nothing eaten (no people counted) cannot fall short; guarded anyway.
    float f = eaten > 0 ? float(pl.food + eaten) / float(eaten) - 0.05f : 1.0f;
    // A store under a twentieth of the need would give a negative factor: 1 of 40 is 0.025 - 0.05.
    if (f < 0.0f) f = 0.0f;
    pl.food = 0;
    return f;
}

int32_t firstcitypass(gamestate& gs, int32_t& n) {
    const int p = gs.curplayer;
    aiplayer* ai = computerof(gs, p);
    // The computer is called once before any of its cities grows, and again for each city in
    // growandclaim.
    if (ai && rulesseams.aibeforecitypass) rulesseams.aibeforecitypass(gs, p, *ai);
    int32_t total = 0;
    n = 0;
    for (citynode* node = gs.cityhead[p].get(); node; node = node->next.get())
        growandclaim(gs, p, *node->object, total, n, ai);
    return total;
}

// Each city is scaled by the same factor before it builds, so production works with the people who
// are left.
void secondcitypass(gamestate& gs, float starvation) {
    const int p = gs.curplayer;
    aiplayer* ai = computerof(gs, p);
    for (citynode* node = gs.cityhead[p].get(); node; node = node->next.get())
        producein(gs, p, *node->object, starvation, ai);
}
