/*
 * Fights a battle round by round on the real rows. Both sides fire, then both strike, and a deadly
 * hit only marks its target as fallen; takeoff then clears the marked rows from the field and
 * lowers the living counts, which decide whether steps are chosen and the sides advance. The hooks
 * for shots, lunges, health cards and moves run only while animation is 2, which checkbattleinput
 * can end before any acting row.
 */
#include "combat/rounds.h"

#include <cstring>

#include "combat/battlehooks.h"
#include "combat/damage.h"
#include "combat/dice.h"
#include "combat/fieldmoves.h"
#include "combat/simulate.h"
#include "platform/machine/machine.h"

namespace {

const battleshowhooks& show() { return battleseams.show; }
bool animated(const battle& b) { return b.animation == 2; }

// After a hit: the target's card (its slot counts the defenders from 10).
void showtarget(battle& b, bool attackerside, int target)
{
    if (animated(b) && show().health)
        show().health(b, attackerside ? maxbattlerows + target : target);
}

// Only onfield is tested, not fallen, so a row felled earlier in the same round still gets its
// shot.
void fire(battle& b, bool attackerside, unitrow* shooters, int shootercount, unitrow* targets, int targetcount)
{
    for (int i = 0; i < shootercount; ++i) {
        checkbattleinput(b);
        const unitrow& s = shooters[i];
        if (s.onfield == 0 || s.range < 2 || s.rangedattack < 1.0f)
            continue;
        int t = choosetarget(s, targets, targetcount, s.range, s.weaponclass == 9);
        if (t < 0)
            continue;
        unitrow& target = targets[t];
        if (std::strstr(s.itemname1, "Artillery") != nullptr) {
            if (animated(b) && show().shot)
                show().shot(b, attackerside, i, t);
            // An artillery hit takes a percentage and ignores defence: 50 health against a ranged
            // attack of 20 becomes 50 * 0.8 - 1 = 39. The extra 1 lets repeated hits bring health
            // down to zero.
            if (randomint(100) + 1 <= s.hitchance)
                target.health = target.health * (1.0f - s.rangedattack * 0.01f) - 1.0f;
        } else {
            float r = damageroll(b);
            float shot = s.rangedattack * r;
            // A shot of 12 against defence 8 costs 4 health. One that falls short still chips,
            // whatever the roll: ranged attack 10 against defence 20 costs 0.25.
            if (shot >= target.defence)
                target.health -= shot - target.defence;
            else
                target.health -= s.rangedattack / target.defence * 0.5f;  // defence above 0 here
            if (animated(b) && show().shot)
                show().shot(b, attackerside, i, t);
        }
        if (target.health <= 0.0f)
            target.fallen = 1;
        showtarget(b, attackerside, t);
    }
}

// Takes the rows with range below 2, so no row both fires and strikes in a round. The reach is a
// gap of 1, the closest that advancedistance lets rows come.
void strike(battle& b, bool attackerside, unitrow* strikers, int strikercount, unitrow* targets, int targetcount)
{
    for (int i = 0; i < strikercount; ++i) {
        checkbattleinput(b);
        const unitrow& s = strikers[i];
        if (s.onfield == 0 || s.range >= 2)
            continue;
        int t = choosetarget(s, targets, targetcount, 1, false);
        if (t < 0)
            continue;
        unitrow& target = targets[t];
        // The attackers lunge before their roll, the defenders after it; the
        // show draws no game numbers, so either order gives the same battle.
        float r = 0.0f;
        if (!attackerside) r = damageroll(b);
        if (animated(b) && show().lunge)
            show().lunge(b, attackerside, i, t);
        if (attackerside) r = damageroll(b);
        // Attack 10 with a roll of 0.8 against defence 20 falls short and chips 10 / 20 = 0.5,
        // without the halving that a shot gets.
        float d = s.attack * r - target.defence;
        if (d >= 0.0f)
            target.health -= d;
        else if (target.defence != 0.0f)  // only a negative attack gets here with no defence
            target.health -= s.attack / target.defence;
        if (target.health <= 0.0f)
            target.fallen = 1;
        showtarget(b, attackerside, t);
    }
}

void takeoff(battle& b, bool attackerside, unitrow* rows, int count, int16_t& living)
{
    for (int i = 0; i < count; ++i) {
        // Testing onfield too makes a fallen row lower the count just once, though its fallen mark
        // stays set in later rounds.
        if (rows[i].fallen == 1 && rows[i].onfield == 1) {
            rows[i].onfield = 0;
            --living;
            if (animated(b) && show().figureoff)
                show().figureoff(b, attackerside ? i : maxbattlerows + i);
        }
    }
}

void advance(battle& b)
{
    int16_t attackerbefore[maxbattlerows], defenderbefore[maxbattlerows];
    for (int i = 0; i < maxbattlerows; ++i) {
        attackerbefore[i] = b.attackers[i].distance;
        defenderbefore[i] = b.defenders[i].distance;
    }
    // The defenders move first and the attackers measure against their new places, so the two
    // cannot both spend the same gap: from gap 5, with steps of 4 and range 1, the defenders close
    // to 1 and the attackers stay.
    advanceside(b.defenders, b.defendercount, b.attackers, b.attackercount, false);
    advanceside(b.attackers, b.attackercount, b.defenders, b.defendercount, false);
    if (animated(b) && show().advance)
        show().advance(b, attackerbefore, defenderbefore);
}

}  // namespace

void checkbattleinput(battle& b)
{
    // A shown battle also reads the mouse: a click stops the animation too.
    const bool clicked = b.mode == 0 && show().clicked && show().clicked();
    const bool key = battleseams.keywaiting && battleseams.keywaiting();
    if (!key && !clicked)
        return;
    if (key && battleseams.getkey) {
        battleseams.getkey();
        machine::journal(b.mode == 0 ? "shown battle took a key" : "unseen battle took a key");
    }
    // Later animated() tests see this even within the same round, and fightbattle calls show.final
    // for a shown battle that ends with 1 here.
    b.animation = 1;
}

bool fightround(battle& b)
{
    if (battleseams.musictick)
        battleseams.musictick();
    checkbattleinput(b);

    fire(b, true, b.attackers, b.attackercount, b.defenders, b.defendercount);
    fire(b, false, b.defenders, b.defendercount, b.attackers, b.attackercount);
    strike(b, true, b.attackers, b.attackercount, b.defenders, b.defendercount);
    strike(b, false, b.defenders, b.defendercount, b.attackers, b.attackercount);

    takeoff(b, true, b.attackers, b.attackercount, b.livingattackers);
    takeoff(b, false, b.defenders, b.defendercount, b.livingdefenders);
    if (b.livingattackers == 0 || b.livingdefenders == 0)
        return true;

    int32_t best = chooseattackersteps(b);
    // The retreat is judged before equalpace can overwrite the chosen steps; a retreating side
    // still goes through advance, and the battle ends after it.
    bool retreating = attackerretreats(b, best);
    choosedefendersteps(b);

    equalpace(b);

    advance(b);

    return retreating || b.livingattackers == 0 || b.livingdefenders == 0;
}

int fightrounds(battle& b)
{
    int rounds = 0;
    // A battle in which neither side can hurt the other would never end: it
    // stops where the step choice's simulation stops, both sides standing.
    while (b.livingattackers > 0 && b.livingdefenders > 0 && rounds < foughtroundlimit) {
        // Counted before the fight, so the round that ends the battle is included.
        ++rounds;
        if (fightround(b))
            break;
    }
    return rounds;
}
