/*
 * Turns the events of a battle into movement on the strip and changes on the cards.
 * installbattleshow enters the functions in battleseams.show, through which the battle reaches
 * them. Those that move figures convert rows to actors, take their places from rowplace, aim them,
 * and return once settlescene has played the motion out, so one event ends before the next begins.
 * The screen must be drawn before the formation, because that is where the scene gets its
 * backdrop. Clicks pass through the shared clicklatch, which the opening and the closing wait both
 * clear.
 */
#include "combat/battleshow.h"

#include <algorithm>

#include "combat/battlehooks.h"
#include "combat/battlescreen.h"
#include "combat/shottable.h"
#include "combat/showeffects.h"
#include "platform/fade.h"
#include "platform/fastrandom.h"
#include "platform/gamepalette.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sound.h"

namespace {

const unitrow* siderows(const battle& b, bool attacker) { return attacker ? b.attackers : b.defenders; }
int16_t sidecount(const battle& b, bool attacker) { return attacker ? b.attackercount : b.defendercount; }

int16_t pose(bool attacker) { return attacker ? 1 : 2; }

void givelook(actor& a, const unitrow& row)
{
    a.body = row.look.body;
    a.weapon = row.look.main;
    a.armour = row.look.armour;
    a.extra = row.look.mount;
}

// Puts an actor straight at a spot, aimed at itself (which sets its pose
// and no steps).
void standat(battle& b, int index, rowspot at, bool attacker, const unitrow& row)
{
    actor& a = b.scene.actors[size_t(index)];
    a.active = 1;
    a.x = at.x;
    a.y = at.y;
    // The goal is less than a pixel away, which at speed 1 cuts to 0 steps; this also cancels what
    // was left of an earlier walk.
    aimactor(b.scene, index, int16_t(int32_t(a.x)), int16_t(int32_t(a.y)), 1.0f, pose(attacker));
    givelook(a, row);
}

// Rank of each row on the field, counted from the top; -1 off the field.
int onfieldranks(const battle& b, bool attacker, int* rank)
{
    // Rows on, off and on the field get ranks 0, -1 and 1, and 2 is returned. Entries past the
    // side's count are not written, so callers must not read them.
    int n = 0;
    for (int i = 0; i < sidecount(b, attacker); ++i)
        rank[i] = siderows(b, attacker)[i].onfield ? n++ : -1;
    return n;
}

// Clears and polls again until a poll finds no click. Otherwise one made before the show would be
// reported by clicked.
void drainclick()
{
    clicklatch = 0;
    readclick();
    while (clicklatch) {
        clicklatch = 0;
        machine::idle();
        readclick();
    }
}

void openshow(battle&)
{
    cursoroff();
    drainclick();
}

bool clicked()
{
    readclick();
    // The latch is left set here; closewait clears it.
    return clicklatch != 0;
}

void closewait(battle& b)
{
    // The rows that fell in the last round go from the field before the
    // wait, not only from their cards.
    if (b.animation == 2)
        stepscene(b.scene);
    clicklatch = 0;
    // A button still held from before must come up first, or it could end the wait at once.
    for (trackmouse(); mouseleft; trackmouse())
        machine::idle();
    for (;;) {
        readclick();
        if (keywaiting() || clicklatch)
            break;
        if (battleseams.musictick)
            battleseams.musictick();
        machine::idle();
    }
    if (keywaiting()) {
        // The key is taken out, so that it does not answer whatever reads the keyboard next.
        getkey();
        machine::journal("shown battle took a key");
    }
    clicklatch = 0;
}

void closeshow(battle&)
{
    pausemixer();
    setgamepalette();
    resumemixer();
    // An empty redraw flips back to the page the main screen was drawn on.
    beginhiddendraw();
    endhiddendraw();
    cursoron();
}

}  // namespace

// Centres the n ranks on the field's height and sets the upper ones slightly nearer the middle, x
// = 300. With a field of 640 by 240, n = 3 and distance 5, rank 0 has f = 0.95 and y = 71, putting
// an attacker at 148 and a defender at 452; rank 2 has f = 1 and y = 111, at 140 and 460. The
// divisions of W and H are whole-number ones.
rowspot rowplace(const battle& b, bool attacker, int rank, int n, int distance)
{
    const int32_t W = b.fieldwidth, H = b.fieldheight;
    const float f = 1.0f - 0.025f * float(n - rank - 1);
    const float y = float(H / 2 + (H / 12) * rank - (H / 24) * n - 19);
    const float reach = float(W / 20) * float(distance) * f;
    return {attacker ? 300.0f - reach : 300.0f + reach, y};
}

// An attacker going from 100 to 130 with d = -32 and step 2 gets m = 0.9375 and speed 2.8125. A
// defender going from 500 to 470 with the same d gets a negative ratio, which is turned round and
// raised to 1, so speed 3. With d = 0, as when ranks only close up, m stays 1.
float walkspeed(float actorx, float targetx, int32_t d, int16_t step)
{
    float m = 1.0f;
    if (d != 0) {
        m = (actorx - targetx) / float(d);
        if (m < 0.0f)
            m = std::max(-m, 1.0f);
        // A tiny ratio would make the figure creep, and a ratio of 0 would not move it at all.
        if (m < 0.07f)
            m = 1.0f;
    }
    return float(step) * 75.0f * m * 0.02f;
}

float lungespeed()
{
    // Worked in single precision as the game does: 4.99875, not 5.
    return 75.0f * 5.0f * 0.01333f;
}

void showformation(battle& b)
{
    resetscene(b.scene);
    b.scene.leftflags = b.attackerflags;
    b.scene.rightflags = b.defenderflags;
    for (bool attacker : {true, false}) {
        const int n = sidecount(b, attacker);
        // Everyone starts at distance 10, whatever the row's own distance says. Nothing walks, so
        // settlescene draws a single frame.
        for (int k = 0; k < n; ++k)
            standat(b, rowactor(attacker, k), rowplace(b, attacker, k, n, 10), attacker, siderows(b, attacker)[k]);
    }
    settlescene(b.scene);
}

void showadvance(battle& b, const int16_t* attackerbefore, const int16_t* defenderbefore)
{
    for (bool attacker : {true, false}) {
        const unitrow* rows = siderows(b, attacker);
        const int16_t* before = attacker ? attackerbefore : defenderbefore;
        int rank[maxbattlerows];
        const int n = onfieldranks(b, attacker, rank);
        for (int i = 0; i < sidecount(b, attacker); ++i) {
            if (rank[i] < 0)
                continue;
            // Every row on the field is aimed, moved or not, so that the
            // ranks close up after a fall.
            const int index = rowactor(attacker, i);
            const int32_t d = (rows[i].distance - before[i]) * (b.fieldwidth / 20);
            const rowspot to = rowplace(b, attacker, rank[i], n, rows[i].distance);
            const actor& a = b.scene.actors[size_t(index)];
            const float speed = walkspeed(a.x, float(int32_t(to.x)), d, rows[i].step);
            aimactor(b.scene, index, int16_t(int32_t(to.x)), int16_t(int32_t(to.y)), speed, pose(attacker));
        }
    }
    // Run once after both loops, so that the two sides walk at the same time.
    settlescene(b.scene);
}

void showlunge(battle& b, bool attacker, int striker, int target)
{
    const int s = rowactor(attacker, striker), t = rowactor(!attacker, target);
    const int a = attacker ? s : t, d = attacker ? t : s;  // the attacker's and the defender's figure
    const int32_t reach = attacker ? 7 : -7;
    const float speed = lungespeed();
    // Both figures shift the same way, so the struck one gives ground. A reach of 7 at 4.99875 a
    // frame is cut to one step: a figure at 100 goes to about 105, and the lunge back returns it
    // to 100.
    auto lunge = [&](int32_t by) {
        for (int index : {a, d}) {
            const actor& who = b.scene.actors[size_t(index)];
            aimactor(b.scene, index, int16_t(int32_t(who.x) + by), int16_t(int32_t(who.y)), speed,
                     pose(index == a));
        }
        settlescene(b.scene);
    };
    lunge(reach);
    showfx.soundat(45 + fastrandom(3), rowpan(siderows(b, attacker)[striker], attacker));
    const actor& struck = b.scene.actors[size_t(t)];
    // struck is a reference, so the explosion is placed where the figure stands after the lunge,
    // before both go back.
    showfx.explode(b.scene, int32_t(struck.x) + 15, int32_t(struck.y), 15, 4);
    lunge(-reach);
}

void showfigureoff(battle& b, int slot)
{
    // The figure stays on the screen until the next frame is composed.
    if (slot >= 0 && slot < int(b.scene.actors.size()))
        b.scene.actors[size_t(slot)].active = 0;
}

void showfinal(battle& b)
{
    for (bool attacker : {true, false}) {
        int rank[maxbattlerows];
        const int n = onfieldranks(b, attacker, rank);
        const unitrow* rows = siderows(b, attacker);
        // Runs over all the places of a side, not just its count, so that figures without a row on
        // the field are switched off too.
        for (int i = 0; i < maxbattlerows; ++i) {
            const int index = rowactor(attacker, i);
            if (i < sidecount(b, attacker) && rank[i] >= 0)
                standat(b, index, rowplace(b, attacker, rank[i], n, rows[i].distance), attacker, rows[i]);
            else
                b.scene.actors[size_t(index)].active = 0;
        }
        for (int i = 0; i < sidecount(b, attacker); ++i)
            showhealth(b, rowactor(attacker, i));
    }
    settlescene(b.scene);
}

void installbattleshow()
{
    battleshowhooks& s = battleseams.show;
    s.open = openshow;
    s.screen = drawbattlescreen;
    s.formation = showformation;
    s.shot = showshot;
    s.lunge = showlunge;
    s.health = showhealth;
    s.figureoff = showfigureoff;
    s.advance = showadvance;
    s.final = showfinal;
    s.wait = closewait;
    s.close = closeshow;
    s.clicked = clicked;
}
