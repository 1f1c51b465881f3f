/*
 * Picks how far a side's rows step by fighting the battle out once per candidate, from the largest
 * combat move down to 1, and keeping the step that scores best for that side. A simulation uses
 * the steps both sides hold at that moment, so the order in which the sides choose affects the
 * result. attackerretreats measures a best score against the first one it was given.
 */
#include "combat/simulate.h"

#include "combat/convert.h"
#include "combat/damage.h"
#include "combat/dice.h"
#include "combat/simround.h"

namespace {

struct wobbler {
    float operator()(battle& b) const { return wobble(b); }
};

// Called after each trial battle, so that the next candidate starts from startwobblestep again and
// the scores stay comparable.
void resetwobble(battle& b)
{
    b.wobblestep = b.startwobblestep;
    b.wobblecounter = 0;
}

int16_t largestmove(const unitrow* rows, int count)
{
    int16_t r = 0;
    for (int i = 0; i < count; ++i)
        if (rows[i].combatmove > r)
            r = rows[i].combatmove;
    return r;
}

}  // namespace

void trycandidate(unitrow* rows, int count, int16_t candidate)
{
    for (int i = 0; i < count; ++i)
        if (rows[i].onfield == 1 && rows[i].combatmove >= candidate)
            rows[i].step = candidate;
}

void settlesteps(unitrow* rows, int count, int16_t chosen)
{
    for (int i = 0; i < count; ++i)
        rows[i].step = rows[i].combatmove < chosen ? rows[i].combatmove : chosen;
}

namespace {

bool anyfallen(const unitrow* rows, int count)
{
    for (int i = 0; i < count; ++i)
        if (rows[i].fallen == 1)
            return true;
    return false;
}

}  // namespace

int16_t simbattle(battle& b, int16_t livingattackers, int16_t livingdefenders)
{
    for (int i = 0; i < b.attackercount; ++i)
        copyrow(b, b.attackersim[i], b.attackers[i]);
    for (int i = 0; i < b.defendercount; ++i)
        copyrow(b, b.defendersim[i], b.defenders[i]);

    // The counts are by-value parameters, so takeoff lowers these copies and leaves the battle's
    // own counts alone.
    simround::side att{b.attackersim, b.attackercount, &livingattackers};
    simround::side def{b.defendersim, b.defendercount, &livingdefenders};
    wobbler w;
    int rounds = 0;
    while (livingattackers > 0 && livingdefenders > 0) {
        if (++rounds > simroundlimit)
            return 1;
        simround::round(b, att, def, w);
    }

    int32_t sum = 0;
    for (int i = 0; i < b.attackercount; ++i)
        if (b.attackersim[i].onfield == 1)
            sum = clamp16(truncint(static_cast<float>(sum) + b.attackersim[i].health));
    // Zero means no health was counted for the attackers, so the defenders' health is subtracted
    // instead.
    if (sum != 0)
        return static_cast<int16_t>(sum);
    for (int i = 0; i < b.defendercount; ++i)
        if (b.defendersim[i].onfield == 1)
            sum = clamp16(truncint(static_cast<float>(sum) - b.defendersim[i].health));
    return static_cast<int16_t>(sum);
}

int32_t chooseattackersteps(battle& b)
{
    int16_t r = largestmove(b.attackers, b.attackercount);
    int32_t best = -5000;
    int16_t chosen = r;
    for (int16_t i = r; i >= 1; --i) {
        trycandidate(b.attackers, b.attackercount, i);
        int32_t j = simbattle(b, b.livingattackers, b.livingdefenders);
        resetwobble(b);
        if (j >= best) {
            // Strict improvement moves the choice, so ties keep the larger step: scores 10, 12, 12
            // for steps 3, 2, 1 choose 2.
            if (j > best && best != -5000)
                chosen = i;
            best = j;
        }
    }
    settlesteps(b.attackers, b.attackercount, chosen);
    return best;
}

bool defendersmaychoose(const battle& b)
{
    for (int d = 0; d < b.defendercount; ++d) {
        const unitrow& dr = b.defenders[d];
        if (dr.onfield == 0)
            continue;
        bool reached = false;
        for (int a = 0; a < b.attackercount && !reached; ++a) {
            const unitrow& ar = b.attackers[a];
            if (ar.onfield == 0)
                continue;
            int gap = gapbetween(ar, dr);
            // A gap of 1 counts as reached whatever the attacker's range.
            reached = ar.range >= gap || gap == 1;
        }
        if (!reached)
            return true;
    }
    return false;
}

void choosedefendersteps(battle& b)
{
    if (!defendersmaychoose(b))
        return;
    int16_t r = largestmove(b.defenders, b.defendercount);
    int32_t best = 5000;
    int16_t chosen = r;
    for (int16_t i = r; i >= 1; --i) {
        trycandidate(b.defenders, b.defendercount, i);
        int32_t j = simbattle(b, b.livingattackers, b.livingdefenders);
        resetwobble(b);
        if (j <= best) {
            // Mirrors the attackers' search with the lowest score winning: 5, -3, -3 for steps 3,
            // 2, 1 choose 2.
            if (j < best && best != 5000)
                chosen = i;
            best = j;
        }
    }
    settlesteps(b.defenders, b.defendercount, chosen);
}

bool attackerretreats(battle& b, int32_t best)
{
    if (b.retreat == 0)
        return false;
    // 1500 marks a first score not yet taken. With a stored 40, a best of 25 stays and 24 goes on
    // to the random draw.
    if (b.firstscore == 1500)
        b.firstscore = clamp16(best);
    if (best >= b.firstscore - 15)
        return false;
    if (randomint(100) >= 35)
        return false;
    return anyfallen(b.attackers, b.attackercount) && anyfallen(b.defenders, b.defendercount);
}
