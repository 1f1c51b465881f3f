/*
 * Holds the battle's chance and choice: damageroll and wobble give factors around 1, and
 * choosetarget picks the foe that targetscore rates highest.
 */
#include "combat/damage.h"

#include "combat/convert.h"
#include "combat/dice.h"

float damageroll(battle&)
{
    int d = randomint(20) + 1;
    int sum = d;
    // A die of 12 or more earns another: 15 then 4 make 19, for a factor of 1.19 or 0.81.
    while (d >= 12) {
        d = randomint(20) + 1;
        sum += d;
    }
    if (randomint(2) == 1)
        sum = -sum;
    float r = 1.0f + static_cast<float>(sum) * 0.01f;
    if (r < 0.2f)
        r = 0.2f;
    return r;
}

float wobble(battle& b)
{
    float value = static_cast<float>(b.wobblecounter + 100) * 0.01f;
    // Turns on an exact match, so the steps must land on 25 and -25.
    if (b.wobblecounter == 25 || b.wobblecounter == -25)
        b.wobblestep = -b.wobblestep;
    b.wobblecounter += b.wobblestep;
    return value;
}

int16_t targetscore(const unitrow& t, bool artilleryshooter)
{
    int32_t threat;
    if (t.range > 1)
        threat = truncint(t.weaponclass == 9 ? t.rangedattack * 1.5f : t.rangedattack * 5.0f);
    else
        threat = truncint(t.attack * 4.0f);
    int32_t armour = t.defence < 1.0f ? 0 : truncint(-(t.defence * 3.0f));
    int32_t weakness = t.health < 1.0f ? 50 : truncint(50.0f / t.health);
    // With range 1, attack 10, defence 5 and health 20 the parts are 40, -15 and 2: 27 normally,
    // 53 for artillery, which thus favours armoured, healthy targets.
    int64_t score = artilleryshooter
        ? static_cast<int64_t>(threat) - armour - weakness
        : static_cast<int64_t>(threat) + armour + weakness;
    if (score > 32767)
        score = 32767;
    if (score < -32767)
        score = -32767;
    return static_cast<int16_t>(score);
}

int choosetarget(const unitrow& actor, const unitrow* foes, int count, int reach,
                 bool artilleryshooter)
{
    int chosen = -1;
    // A score of -500 or less is passed over; with nobody chosen the result is -1.
    int16_t best = -500;  // must be strictly beaten: ties go to the earlier row
    for (int i = 0; i < count; ++i) {
        const unitrow& t = foes[i];
        if (t.fallen != 0 || gapbetween(actor, t) > reach)
            continue;
        int16_t s = targetscore(t, artilleryshooter);
        if (s > best) {
            best = s;
            chosen = i;
        }
    }
    return chosen;
}
