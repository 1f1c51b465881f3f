/*
 * Plays a battle out on the sim copies and scores it by what each side lost. battleodds runs
 * simround with real rolls, sums rowworth over the rows that left the field, and has
 * oddsfromlosses turn the two sums into one figure.
 */
#include "combat/odds.h"

#include "combat/damage.h"
#include "combat/simround.h"

namespace {

struct dice {
    float operator()(battle& b) const { return damageroll(b); }
};

}  // namespace

// Squaring makes one strong value outweigh several middling ones; class 12 counts only a quarter
// of its ranged square.
float rowworth(const unitrow& r)
{
    float ranged = r.rangedattack * r.rangedattack;
    if (r.weaponclass == 12)
        ranged = ranged * 0.25f;
    float w = ranged + r.attack * r.attack;
    w = w + r.defence * r.defence;
    w = w + static_cast<float>(static_cast<int32_t>(r.range) * r.range);
    w = w + static_cast<float>(static_cast<int32_t>(r.step) * r.step);
    return w;
}

float oddsfromlosses(float lost, float won)
{
    if (won == 1.0f)
        return -2.0f;  // no defender fell
    // Losses of 50 against 200 won give 0.75, 200 against 50 give -0.75, and equal losses give 0.
    if (won > lost)
        return 1.0f - lost / won;
    return won / lost - 1.0f;
}

float battleodds(battle& b, int16_t attackerrows, int16_t defenderrows)
{
    b.defendersbeaten = 1;
    for (int i = 0; i < attackerrows; ++i)
        copyrow(b, b.attackersim[i], b.attackers[i]);
    for (int i = 0; i < defenderrows; ++i) {
        copyrow(b, b.defendersim[i], b.defenders[i]);
        // Only the copy is raised, but the extra point also counts in rowworth when this defender
        // falls.
        b.defendersim[i].defence += 1.0f;
    }

    int16_t livingattackers = attackerrows;
    int16_t livingdefenders = defenderrows;
    simround::side att{b.attackersim, attackerrows, &livingattackers};
    simround::side def{b.defendersim, defenderrows, &livingdefenders};
    dice roll;
    // A meeting where neither side can hurt the other would never end: stop
    // where the step choice's simulation stops, and judge the losses so far.
    for (int rounds = 0; livingattackers > 0 && livingdefenders > 0 && rounds < oddsroundlimit; ++rounds)
        simround::round(b, att, def, roll);

    float lost = 1.0f;
    for (int i = 0; i < attackerrows; ++i)
        if (b.attackersim[i].onfield == 0)
            lost += rowworth(b.attackersim[i]);
    float won = 1.0f;
    for (int i = 0; i < defenderrows; ++i)
        if (b.defendersim[i].onfield == 0)
            won += rowworth(b.defendersim[i]);

    float result = oddsfromlosses(lost, won);

    // A single defender left standing clears the flag, also when the round limit ended the fight.
    for (int i = 0; i < defenderrows; ++i)
        if (b.defendersim[i].onfield != 0)
            b.defendersbeaten = 0;
    return result;
}
