/*
 * Computes the values on one unit's card and turns them into text. workoutrow starts from the body
 * and lays main item, armour and mount over it in that order, so a later item adds to or replaces
 * what the earlier ones left. rowtexts only formats the finished row. The noitem marker links the
 * two: the first stores it for an absent item, the second turns it into an empty text.
 */
#include "gamedialogs/unitviewrows.h"

#include <cstdio>

const char* const noitem = "<none>";

namespace {

// A statistic of an item: its value replaces the running one, or is added
// to it when the item says so.
void apply(int16_t& value, int16_t stat, bool add) { value = int16_t(add ? value + stat : stat); }

// An armour or mount: every statistic adds unless its flag is 0, moves only
// with a flag of 1.
void applygear(viewrow& r, const itemstat& it) {
    apply(r.attack, it.attack, it.attackadd != 0);
    apply(r.defence, it.defence, it.defenceadd != 0);
    apply(r.maxhp, it.hp, it.hpadd != 0);
    apply(r.moves, it.moves, it.movesadd == 1);
    apply(r.first, it.combatmove, it.combatmoveadd != 0);
    apply(r.second, it.range, it.rangeadd != 0);
    apply(r.third, it.rangedattack, it.rangedattackadd != 0);
}

}  // namespace

viewrow workoutrow(const uint8_t look[4], int hp, int movesleft, const itemstat* items, int d) {
    viewrow r;
    r.mainitem = r.armour = r.mount = r.crew = noitem;
    // Without an item table the row keeps its zeros and absent names.
    if (!items) return r;
    auto item = [&](int n) -> const itemstat& { return items[n >= 0 && n < itemcount ? n : 0]; };
    const int bn = look[0], wn = look[1], an = look[2], mn = look[3];
    const itemstat& b = item(bn);
    const itemstat& w = item(wn);
    r.attack = b.attack, r.defence = b.defence, r.maxhp = b.hp, r.moves = b.moves;
    r.first = b.combatmove, r.second = b.range, r.third = b.rangedattack;
    // A main item of class 1 lets the body's class stand; any other class takes its place. The
    // tests for 12 and 10 below use the outcome.
    r.itemclass = w.itemclass == 1 ? b.itemclass : w.itemclass;
    r.rate = w.rangedattackadd;
    r.hp = int16_t(hp), r.movesleft = int16_t(movesleft);
    // A main item of class 4 or more is named as crew instead, so at most one of the two names is
    // filled.
    if (wn) {
        (w.itemclass < 4 ? r.mainitem : r.crew) = w.itemname;
        apply(r.attack, w.attack, w.attackadd != 0);
        apply(r.defence, w.defence, w.defenceadd != 0);
        apply(r.maxhp, w.hp, w.hpadd != 0);
        apply(r.moves, w.moves, w.movesadd == 1);
        apply(r.first, w.combatmove, w.combatmoveadd != 0);
        apply(r.second, w.range, w.rangeadd == 1);
        // Only a flag of exactly 1 adds here. A flag of 60 replaces the body's value and, through
        // rate, is shown as the second number.
        apply(r.third, w.rangedattack, w.rangedattackadd == 1);
        // With d = 3 this gives 5, 6 and 7. It comes before armour and mount, which can still
        // change these values.
        if (r.itemclass == 12) {
            r.defence = int16_t(1.5f * float(d) + 1.0f);
            r.second = int16_t(2 * d);
            r.third = int16_t(2.5f * float(d));
        }
    } else if (r.itemclass == 10) {
        r.mainitem = b.itemname;
    }
    if (an) {
        r.armour = item(an).itemname;
        applygear(r, item(an));
    }
    if (mn) {
        r.mount = item(mn).itemname;
        applygear(r, item(mn));
    }
    // Bodies below 10 need a ranged main item or class 12 to keep these two values. Testing after
    // the mount also clears what the gear added.
    if (bn < 10 && (!wn || (w.range < 1 && r.itemclass != 12))) r.second = r.third = 0;
    if (r.first < 1) r.first = 1;
    r.hpcopy = r.hp;
    return r;
}

std::array<std::string, 10> rowtexts(const viewrow& r, bool own) {
    std::array<std::string, 10> t;
    // The comparison is by text, since the row holds its own string copies of the marker.
    auto name = [](const std::string& n) { return n == noitem ? std::string() : n; };
    t[0] = name(r.mainitem), t[1] = name(r.armour), t[2] = name(r.mount), t[3] = name(r.crew);
    char buf[32];
    if (own) std::snprintf(buf, sizeof buf, "%d/%d", r.hp, r.maxhp);
    else std::snprintf(buf, sizeof buf, "%d", r.maxhp);
    t[4] = buf;
    if (own) std::snprintf(buf, sizeof buf, "%d/%d", r.movesleft, r.moves);
    else std::snprintf(buf, sizeof buf, "%d", r.moves);
    t[5] = buf;
    std::snprintf(buf, sizeof buf, "%d", r.first);
    t[6] = buf;
    if (r.second <= 0) std::snprintf(buf, sizeof buf, "NA");
    else std::snprintf(buf, sizeof buf, "%d", r.second);
    t[7] = buf;
    // Without a ranged value the plain attack is shown. Otherwise third 7 gives "7:60" at rate 60
    // and "7" at rate 1.
    if (r.third == 0) std::snprintf(buf, sizeof buf, "%d", r.attack);
    else if (r.rate > 1) std::snprintf(buf, sizeof buf, "%d:%d", r.third, r.rate);
    else std::snprintf(buf, sizeof buf, "%d", r.third);
    t[8] = buf;
    std::snprintf(buf, sizeof buf, "%d", r.defence);
    t[9] = buf;
    return t;
}
