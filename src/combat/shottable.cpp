/*
 * Picks and plays the effects and sounds of one shot in the battle show. showshot gathers the
 * shooter, both actors' places, the pans and the tier into a shot, then hands it to artillery or
 * to othershots, whose name and class tests call a small routine for each kind of weapon. Those
 * routines work through showfx, mostly with separate offsets for each direction, and leave the
 * rows' health alone.
 */
#include "combat/shottable.h"

#include <algorithm>
#include <cstring>

#include "combat/showeffects.h"

namespace {

struct place {
    int32_t x, y;
};

place actorplace(const battle& b, int index)
{
    const actor& a = b.scene.actors[size_t(index)];
    return {int32_t(a.x), int32_t(a.y)};
}

bool named(const char* name, const char* what) { return std::strcmp(name, what) == 0; }
bool contains(const char* name, const char* what) { return std::strstr(name, what) != nullptr; }

// One shot: who shoots whom, where they stand, and the side's details.
struct shot {
    battle& b;
    battlescene& s;
    bool left;         // the attacker shoots, to the right
    const unitrow& shooter;
    place S, T;
    // Read from row 0 of the side, whoever shoots, and added to the starting height in
    // blastandhit, bolt, rocket and bow.
    int32_t D;         // 10 when the side's first row has body 6
    int32_t span, tpan;
    int32_t tier;
    int shooteractor;

    void slide(int32_t id) const { showfx.soundslide(id, span, tpan); }
};

void artillery(const shot& z)
{
    z.slide(27);
    // The exact name has its own muzzle offset; longer names that merely contain it use the other.
    const bool full = named(z.shooter.itemname1, "Artillery");
    if (z.left) {
        if (full)
            showfx.volley(z.s, z.S.x + 40, z.S.y + 15, 1, 1, 2, 22);
        else
            showfx.volley(z.s, z.S.x + 30, z.S.y - 5, 1, 1, 2, 22);
        showfx.retraces(20);
        showfx.burst(z.s, z.T.x + 10, z.T.y + 15, z.T.y + 19, 200, -5, -10, 4, 5);
    } else {
        if (full)
            showfx.volley(z.s, z.S.x - 20, z.S.y + 15, 1, -1, 2, 22);
        else
            showfx.volley(z.s, z.S.x - 5, z.S.y - 5, 1, -1, 2, 22);
        showfx.retraces(20);
        showfx.burst(z.s, z.T.x + 18, z.T.y + 15, z.T.y + 18, 200, 5, -10, 4, 5);
    }
}

// A level muzzle blast at the shooter, then the impact at the target.
void blastandhit(const shot& z, int32_t sound, int32_t w, int32_t len, int32_t size, int32_t lefthitx)
{
    // lefthitx is the impact offset of a defender's shot, which flies left; an attacker's lands at
    // 18 regardless.
    z.slide(sound);
    if (z.left)
        showfx.volley(z.s, z.S.x + 30, z.S.y + 5 + z.D, 0, 1, w, len);
    else
        showfx.volley(z.s, z.S.x, z.S.y + 5 + z.D, 0, -1, w, len);
    showfx.explode(z.s, z.T.x + (z.left ? 18 : lefthitx), z.T.y + 5, size, 3);
}

void bolt(const shot& z, int32_t sound, int32_t len, int32_t strikes, int32_t righthitx)
{
    // The reverse of blastandhit: righthitx serves the attacker's shot, while the defender's is
    // fixed at 10.
    z.slide(sound);
    if (z.left)
        showfx.lightning(z.s, z.S.x + 30, z.S.y + 5 + z.D, z.T.x + righthitx, z.T.y + 5, len, strikes);
    else
        showfx.lightning(z.s, z.S.x, z.S.y + 5 + z.D, z.T.x + 10, z.T.y + 5, len, strikes);
}

void rocket(const shot& z)
{
    z.slide(48);
    showfx.rocket(z.s, z.S.x + 18, z.S.y + 5 + z.D, z.T.x + 18, z.T.y);
    // This sound stays at the target's pan instead of sliding, since it belongs to the impact.
    showfx.soundat(49, z.tpan);
    showfx.fire(z.s, 18, 80, z.T.x + 18, z.T.y + 5);
}

void catapult(const shot& z)
{
    showfx.soundat(50, z.span);
    // stone is given the shooter's actor index where the other effects take a starting point.
    showfx.stone(z.s, z.shooteractor, z.T.x + 18, z.T.y);
    showfx.explode(z.s, z.T.x + 18, z.T.y + 5, 3, 3);
}

void creature(const shot& z)
{
    z.slide(43);
    if (z.left)
        showfx.blob(z.s, z.S.x + 30, z.S.y, z.T.x + 18, z.T.y + 5, 7);
    else
        showfx.blob(z.s, z.S.x, z.S.y + 5, z.T.x + 18, z.T.y + 5, 7);
}

void wizard(const shot& z)
{
    z.slide(43);
    // The last argument grows with the side's tier: tier 2 passes 5, where creature passes a fixed
    // 7.
    showfx.blob2(z.s, z.left ? z.S.x + 30 : z.S.x, z.S.y + 5, z.T.x + 18, z.T.y + 5, z.tier + 3);
}

void cannon(const shot& z)
{
    z.slide(38);
    if (z.left)
        showfx.volley(z.s, z.S.x + 40, z.S.y + 25, 0, 1, 2, 22);
    else
        showfx.volley(z.s, z.S.x, z.S.y + 25, 0, -1, 2, 22);
    showfx.explode(z.s, z.T.x + (z.left ? 18 : 15), z.T.y + 5, 12, 3);
}

void tank(const shot& z)
{
    z.slide(26);
    if (z.left)
        showfx.volley(z.s, z.S.x + 45, z.S.y + 10, 0, 1, 2, 30);
    else
        showfx.volley(z.s, z.S.x - 10, z.S.y + 10, 0, -1, 2, 30);
    showfx.explode(z.s, z.T.x + (z.left ? 18 : 15), z.T.y + 5, 15, 3);
}

void buggy(const shot& z)
{
    z.slide(6);
    if (z.left)
        showfx.lightning(z.s, z.S.x + 40, z.S.y + 10, z.T.x + 18, z.T.y + 5, 12, 3);
    else
        showfx.lightning(z.s, z.S.x - 10, z.S.y + 5, z.T.x + 10, z.T.y + 5, 12, 3);
}

void bow(const shot& z)
{
    z.slide(9);
    if (z.left)
        showfx.beam(z.s, z.S.x + 30, z.S.y + 5 + z.D, z.T.x + 18, z.T.y + 5);
    else
        showfx.beam(z.s, z.S.x, z.S.y + 5 + z.D, z.T.x + 10, z.T.y + 5);
    showfx.explode(z.s, z.T.x + 18, z.T.y + 5, 2, 2);
}

// Every test after the artillery one, in order.
void othershots(const shot& z)
{
    // The tests are separate ifs, so a row can match by class and by name and play both. named
    // compares whole strings, which keeps "Sniper Rifle" from also setting off "Rifle".
    const char* name = z.shooter.itemname1;
    const int16_t cls = z.shooter.weaponclass;
    if (named(name, "Rocket Launcher")) rocket(z);
    if (named(name, "Catapult")) catapult(z);
    if (named(name, "Rifle")) blastandhit(z, 39, 1, 14, 3, 18);
    if (named(name, "Flintlock Rifle")) blastandhit(z, 37, 1, 14, 3, 18);
    if (cls == 10) creature(z);
    if (cls == 12) wizard(z);
    if (named(name, "Submachine Gun")) bolt(z, 36, 6, 3, 20);
    if (named(name, "Cannon")) cannon(z);
    if (named(name, "Sniper Rifle")) blastandhit(z, 16, 1, 30, 3, 15);
    if (named(name, "Assault Rifle")) bolt(z, 14, 10, 5, 18);
    if (named(name, "Tank")) tank(z);
    if (named(name, "Assault Buggy")) buggy(z);
    // Any name containing "Pistol" plays this, but only the exact "Flintlock Pistol" takes sound
    // 32.
    if (contains(name, "Pistol")) blastandhit(z, named(name, "Flintlock Pistol") ? 32 : 40, 1, 16, 3, 15);
    // The fragment matches "Bow" and "Crossbow" alike, and any other name with these two letters
    // in lower case.
    if (contains(name, "ow")) bow(z);
}

}  // namespace

int32_t rowpan(const unitrow& row, bool attacker)
{
    // At distance 10 an attacker sounds at 28 and a defender at 228; both reach 128 at distance 0,
    // and an attacker at -2, past the centre, gives 148.
    return attacker ? 28 + 10 * (10 - row.distance) : 28 + 10 * (10 + row.distance);
}

void showshot(battle& b, bool attacker, int shooter, int target)
{
    const unitrow* own = attacker ? b.attackers : b.defenders;
    const unitrow* foes = attacker ? b.defenders : b.attackers;
    const int sa = rowactor(attacker, shooter), ta = rowactor(!attacker, target);
    // Attacker 2 shooting defender 3 uses actors 2 and 13, so the scene needs at least 14. With
    // fewer, the shot passes without picture or sound; actorplace indexes the list unchecked and
    // relies on this test.
    if (size_t(std::max(sa, ta)) >= b.scene.actors.size())
        return;
    // The values follow the field order of shot, so moving a field there means moving its value
    // here.
    const shot z{b,
                 b.scene,
                 attacker,
                 own[shooter],
                 actorplace(b, sa),
                 actorplace(b, ta),
                 own[0].look.body == 6 ? 10 : 0,
                 rowpan(own[shooter], attacker),
                 rowpan(foes[target], !attacker),
                 attacker ? b.attackertier : b.defendertier,
                 sa};
    // The same substring test as in fire, so the show and the damage agree on what counts as
    // artillery.
    if (contains(z.shooter.itemname1, "Artillery"))
        artillery(z);
    else
        othershots(z);
}
