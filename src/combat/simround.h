// One round fought on the simulation copies. The step choice and the odds
// estimate fight the same round and differ only in the multiplier of shots
// and blows: the step choice uses the fixed wobble, the estimate real dice.
#pragma once

#include "combat/battle.h"
#include "combat/damage.h"
#include "combat/fieldmoves.h"

namespace simround {

struct side {
    unitrow* rows;
    int count;
    int16_t* living;
};

template <class multiplier>
void fire(battle& b, side shooters, side targets, multiplier& next)
{
    for (int i = 0; i < shooters.count; ++i) {
        const unitrow& s = shooters.rows[i];
        if (s.onfield == 0 || s.range < 2 || s.rangedattack < 1.0f)
            continue;
        bool artillery = s.weaponclass == 9;
        int t = choosetarget(s, targets.rows, targets.count, s.range, artillery);
        if (t < 0)
            continue;
        unitrow& target = targets.rows[t];
        if (artillery) {
            // No dice: the shot does its expected damage.
            target.health = (1.0f - s.rangedattack * 0.01f * static_cast<float>(s.hitchance) * 0.01f)
                    * target.health
                - 1.0f;
        } else {
            float w = next(b);
            if (s.rangedattack * w > target.defence) {
                target.health -= s.rangedattack * w - target.defence;
            } else if (target.defence + 1.0f != 0.0f) {  // only a defence of -1 could divide by zero
                target.health -= (s.rangedattack + 1.0f) / (target.defence + 1.0f) * 0.5f;
            }
        }
        if (target.health <= 0.0f)
            target.fallen = 1;
    }
}

template <class multiplier>
void strike(battle& b, side strikers, side targets, multiplier& next)
{
    for (int i = 0; i < strikers.count; ++i) {
        const unitrow& s = strikers.rows[i];
        if (s.onfield == 0 || s.range >= 2)
            continue;
        int t = choosetarget(s, targets.rows, targets.count, 1, false);
        if (t < 0)
            continue;
        unitrow& target = targets.rows[t];
        float w = next(b);
        float d = s.attack * w - target.defence;
        if (d > 0.0f) {
            target.health -= d;
        } else {
            float divisor = (target.defence + 1.0f) * 0.5f;
            if (divisor != 0.0f)  // only a defence of -1 could divide by zero
                target.health -= (s.attack + 1.0f) / divisor;
        }
        if (target.health <= 0.0f)
            target.fallen = 1;
    }
}

inline void takeoff(side s)
{
    for (int i = 0; i < s.count; ++i) {
        unitrow& r = s.rows[i];
        if (r.fallen == 1 && r.onfield != 0) {
            r.onfield = 0;
            --*s.living;
        }
    }
}

// Advance (defenders, attackers), fire, strike, take off the fallen.
template <class multiplier>
void round(battle& b, side att, side def, multiplier& next)
{
    advanceside(def.rows, def.count, att.rows, att.count, true);
    advanceside(att.rows, att.count, def.rows, def.count, true);
    fire(b, att, def, next);
    fire(b, def, att, next);
    strike(b, att, def, next);
    strike(b, def, att, next);
    takeoff(att);
    takeoff(def);
}

}  // namespace simround
