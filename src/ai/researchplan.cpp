/*
 * Decides where a computer player's research goes by writing a share for each area into its
 * research record. aiplanresearch tries rules in order: completion, the magic-minded temperament,
 * an early weapons step, then a war or a peace plan. A plan either settles the shares or hands
 * over to repeated random passes, and whatever is still unsettled ends in finalrule. The shares
 * are cleared first and the rules fill in only what they choose, so a rule that declines must
 * leave them at 0.
 */
#include "ai/researchplan.h"

#include "ai/aiplayer.h"
#include "world/player.h"
#include "world/random.h"

namespace {

// Race numbers with exceptions below: advar is kept from early engines, and berg gets no cave
// living from the military branch of randompass.
constexpr int advar = 6, berg = 2;

// Working view of one research record: the levels are copied once at construction, while the
// shares are written straight through to the record.
struct plan {
    research& r;
    const int16_t* lv;
    int W, G, CL, S, T, M, E;

    explicit plan(research& rec)
        : r(rec), lv(rec.levels), W(lv[areaweapons]), G(lv[areaengines]), CL(lv[areacaveliving]),
          S(lv[areascrying]), T(lv[areateleportation]), M(lv[areamonsters]), E(lv[areaearthmagic]) {}

    void clear() {
        for (float& f : r.fractions) f = 0.0f;
    }
    void put(int area) { r.fractions[area] = 1.0f; }
    // Like put, this touches only its own entries, so the shares add up to 1 only if they were all
    // 0 before and the two areas differ.
    void split(int major, int minor) {
        r.fractions[major] = 0.75f;
        r.fractions[minor] = 0.25f;
    }
    // Weapons with a quarter for cave living while that is not done.
    void weaponsplan() {
        if (CL < 5)
            split(areaweapons, areacaveliving);
        else
            put(areaweapons);
    }
};

// Gives -1 for no focus. movefocus uses the result as an index without a test, so it may be passed
// only the three letters known here.
int focusarea(char focus) {
    switch (focus) {
    case 'e': return areaearthmagic;
    case 'v': return areascrying;
    case 't': return areateleportation;
    default: return -1;
    }
}

// The last rule: the first unfinished area in a fixed order; with all
// seven done the research share goes to production for good.
void finalrule(aiplayer& ai, plan& p) {
    static const int order[7] = {areaearthmagic, areamonsters, areateleportation, areascrying,
                                 areaengines, areaweapons, areacaveliving};
    for (int a : order)
        if (p.lv[a] < 5) {
            p.put(a);
            return;
        }
    player& pl = *ai.playerrecord;
    // The research share is added before it is zeroed, so the sum of the two stays the same: 0.5
    // and 0.25 become 0.75 and 0.
    pl.shareproduction += pl.shareresearch;
    pl.shareresearch = 0.0f;
    ai.researchdone = 1;
}

// Step 2: true when the plan is finished.
bool magicminded(aiplayer& ai, plan& p) {
    p.clear();
    switch (ai.researchfocus) {
    case 'e':
        if (p.E >= 5) return false;
        // At level 4 the last step is shared with a second area that lags: earth magic 4 with
        // scrying 2 gives 0.75 and 0.25, with scrying 3 everything goes to earth magic.
        if (p.E == 4 && p.S < 3) p.split(areaearthmagic, areascrying);
        else p.put(areaearthmagic);
        return true;
    case 'v':
        if (p.S >= 5) return false;
        if (p.S == 4 && p.E < 2) p.split(areascrying, areaearthmagic);
        else p.put(areascrying);
        return true;
    case 't':
        if (p.T >= 5) return false;
        if (p.T == 4 && p.E < 2) p.split(areateleportation, areaearthmagic);
        else p.put(areateleportation);
        return true;
    default: return true;  // no focus: everything stays 0
    }
}

// What a rule reports: done means the shares are set, random asks for another random pass, and
// final goes straight to finalrule.
enum class outcome { done, random, final };

outcome warplan(aiplayer& ai, plan& p, int race) {
    if (p.W >= 2 && p.G == 0 && race != advar) {
        p.put(areaengines);
        return outcome::done;
    }
    if (ai.temperament == 'w' || ai.temperament == 'm') {
        if (p.W == 5) {
            if (p.M >= 5) return outcome::random;
            p.put(areamonsters);
            return outcome::done;
        }
        // Weapons at 2 or more first wait for cave living to reach 2: levels 3 and 1 put
        // everything into cave living, levels 3 and 2 give the 0.75 and 0.25 split.
        if (p.W >= 2 && p.CL < 2) p.put(areacaveliving);
        else p.weaponsplan();
        return outcome::done;
    }
    if (p.M < 5) p.put(areamonsters);
    else if (p.W == 5) return outcome::random;
    else p.weaponsplan();
    return outcome::done;
}

outcome peaceplan(plan& p, int race) {
    // Cave living has to keep up with weapons: at weapons 3 it must be 2, while at weapons 2 a
    // level of 1 is enough to go on to the engines test.
    if ((p.W >= 2 && p.CL == 0) || (p.W >= 3 && p.CL < 2) || p.CL == 0) {
        p.put(areacaveliving);
        return outcome::done;
    }
    if (p.W >= 1 && p.G == 0 && race != advar) {
        p.put(areaengines);
        return outcome::done;
    }
    return outcome::random;
}

// The focus move of the random choice: to the first of two areas still
// open; false when neither is.
bool movefocus(aiplayer& ai, const plan& p, char a, char b) {
    if (p.lv[focusarea(a)] < 5) ai.researchfocus = a;
    else if (p.lv[focusarea(b)] < 5) ai.researchfocus = b;
    else return false;
    return true;
}

// One pass of the random choice: done, again (random) or the final rule.
outcome randompass(aiplayer& ai, plan& p, int race) {
    int r = randomint(4);
    if (r <= 1) {
        // Drawn for every temperament, though only 's' looks at it; moving the draw into the test
        // would shift the random numbers that follow.
        int c = randomint(4);
        if (ai.temperament == 's' && c != 0) {
            if (p.M >= 5) return outcome::random;
            p.put(areamonsters);
            return outcome::done;
        }
        if (p.W < 5) {
            p.weaponsplan();
            return outcome::done;
        }
        if (p.CL < 5 && race != berg) p.put(areacaveliving);
        else if (p.M < 5) p.put(areamonsters);
        else return outcome::random;
        return outcome::done;
    }
    if (r == 2) {
        if (p.G == 5) {
            if (p.CL >= 5) return outcome::random;
            p.put(areacaveliving);
            return outcome::done;
        }
        // Engines may catch up with weapons but not start a level beyond them: weapons 3 and
        // engines 2 pass, 3 and 3 do not. Temperaments other than 'w' and 'm' hold engines to the
        // monsters level in the same way.
        if (p.G >= p.W) return outcome::random;
        if (ai.temperament != 'w' && ai.temperament != 'm' && p.G >= p.M) return outcome::random;
        if (race == advar && (p.W < 4 || p.CL < 2)) return outcome::random;
        p.put(areaengines);
        return outcome::done;
    }
    switch (ai.researchfocus) {
    case 'e':
        if (p.E < 5) break;
        return movefocus(ai, p, 'v', 't') ? outcome::random : outcome::final;
    case 'v':
        if (p.S < 5) break;
        // Moves only to an open area, as from 'e' (else it would bounce).
        return movefocus(ai, p, 'e', 't') ? outcome::random : outcome::final;
    case 't':
        if (p.T < 5) break;
        return movefocus(ai, p, 'e', 'v') ? outcome::random : outcome::final;
    default:
        // Without a focus this branch settles nothing itself. Once the four other areas are at 5
        // it picks teleportation, which a later pass can then act on.
        if (p.W == 5 && p.M == 5 && p.CL == 5 && p.G == 5) ai.researchfocus = 't';
        return outcome::random;
    }
    p.put(focusarea(ai.researchfocus));
    return outcome::done;
}

}  // namespace

void aiplanresearch(aiplayer& ai) {
    if (!ai.playerrecord || !ai.playerrecord->researchrecord) return;
    plan p(*ai.playerrecord->researchrecord);
    const int race = ai.playerrecord->race;
    p.clear();

    // 1. Completion check.
    const int fa = focusarea(ai.researchfocus);
    // Only the focus area has to be done, not all three magic areas. With focus 'e' at 5 and
    // teleportation at 2, finalrule picks teleportation if it finds earth magic and monsters
    // finished.
    if (p.W == 5 && p.G == 5 && p.CL == 5 && p.M == 5 && fa >= 0 && p.lv[fa] == 5) {
        finalrule(ai, p);
        return;
    }
    // 2.
    if (ai.temperament == 'm' && magicminded(ai, p)) return;
    // 3.
    if (p.W == 0 && p.CL == 2) {
        p.put(areaweapons);
        return;
    }
    // 4.
    outcome o = (ai.stance == 'w' || ai.stance == 'g') && randomint(2) == 0 ? warplan(ai, p, race)
                                                                             : peaceplan(p, race);
    // 5. Bounded: a state with no way out takes the final rule.
    for (int pass = 0; o == outcome::random && pass < researchchoicepasses; ++pass)
        o = randompass(ai, p, race);
    // Catches both an outcome of final and a choice still at random after the last pass.
    if (o != outcome::done) finalrule(ai, p);
}
