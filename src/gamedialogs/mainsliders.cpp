/*
 * Links four sliders so that what one gains the others give up, and carries the result over to the
 * current player's cities. applymainsliders is the full path: sliderbounds works out from the
 * cities' locks how far each average can go, runmainsliders lets the user drag or lock, and
 * spreadshares shifts the cities' shares until their averages meet the sliders. Bounds, locks and
 * lengths are kept in the mainsliders object between these steps, so the bounds have to be set
 * before the drag loop reads them.
 */
#include "gamedialogs/mainsliders.h"

#include <cmath>

#include "gamedialogs/buttonpass.h"
#include "gamedialogs/shareaverages.h"
#include "platform/gamepalette.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "toolkit/fdgload.h"
#include "toolkit/loopmouse.h"
#include "toolkit/runloop.h"
#include "world/gamestate.h"

void makemainsliders(mainsliders& s) { makedialog(s.base); }

void initmainsliders(mainsliders& s, const char* layout, mousestate* mouse, gamestate* gs) {
    initdialog(s.base, layout, mouse);
    s.gs = gs;
    // The full range holds until sliderbounds narrows it.
    for (int k = 0; k < 4; ++k) s.lower[k] = 0, s.upper[k] = 100;
}

void resetmainsliders(mainsliders& s) { s.base.eventkind = 0; }

void loadmainsliders(mainsliders& s) {
    // The layout holds bars and buttons only, so the toolkit's reader counts
    // its images as the sliders' own reader would.
    loadfdg(s.base);
    coloursharebars(s.base);
}

void redrawmainslocks(mainsliders& s) {
    dialog& d = s.base;
    // Button k is the lock of bar k and is drawn down while that bar is locked.
    for (size_t k = 0; k < d.bars.size() && k < d.buttons.size(); ++k) showbutton(d, int(k), d.bars[k].locked);
}

void drawmainsliders(mainsliders& s) {
    dialog& d = s.base;
    if (d.items.empty()) return;  // not loaded
    liftcursor();
    drawdialog(d);
    for (size_t k = 0; k < d.bars.size() && k < d.buttons.size(); ++k)
        if (d.bars[k].locked) showbutton(d, int(k), true);
    dropcursor();
}

namespace {

// Bar 0 gives the width and maximum used to scale all the sliders, so the bars must share one size
// and range.
float barwidth(const mainsliders& s) { return s.base.bars.empty() ? 0.0f : float(s.base.bars[0].width); }
float barmaximum(const mainsliders& s) { return s.base.bars.empty() ? 100.0f : s.base.bars[0].maximum; }

}  // namespace

int32_t sliderminpixels(const mainsliders& s, int k) {
    float m = barmaximum(s);
    // With a width of 200 and a maximum of 100, a lower bound of 30 gives 60 pixels; fractions are
    // cut off.
    return m != 0 ? int32_t(barwidth(s) * s.lower[k] / m) : 0;
}

int32_t slidermaxpixels(const mainsliders& s, int k) {
    float m = barmaximum(s);
    return m != 0 ? int32_t(barwidth(s) * s.upper[k] / m) : 0;
}

int32_t scalemainslider(const mainsliders& s, float value) {
    float m = barmaximum(s);
    return m != 0 ? int32_t(barwidth(s) * value / m) : 0;
}

// Moves the end of bar a to pointerx and shares the opposite change among the other unlocked bars.
// Four free bars of 25 pixels with one dragged to 40 end as 40, 20, 20, 20. On false no length has
// changed, though the movable marks may have been rewritten.
bool movesliders(mainsliders& s, int a, int32_t pointerx) {
    std::vector<bar>& bars = s.base.bars;
    if (a < 0 || a >= 4 || bars.size() < 4) return false;
    bar& dragged = bars[size_t(a)];
    if (dragged.locked) return false;
    float w = barwidth(s);
    if (w == 0) return false;
    float v = float(pointerx - dragged.x0) / w * barmaximum(s);
    // A pointer beyond a bound is refused, not clamped, so the bar stays where the last accepted
    // move left it.
    if (v > s.upper[a] || v < s.lower[a]) return false;
    float shrink = 0, grow = 0;
    int count = 0;
    bool anylocked = false;
    for (int i = 0; i < 4; ++i) {
        bar& b = bars[size_t(i)];
        b.movable = 0;
        if (b.locked) anylocked = true;
        if (i == a || b.locked) continue;
        b.movable = 1;
        // shrink and grow add up the pixels the free bars can still give up or take in before they
        // meet their bounds.
        shrink += b.length - float(sliderminpixels(s, i));
        grow += float(slidermaxpixels(s, i)) - b.length;
        ++count;
    }
    if (float(pointerx) == dragged.end) return false;
    // c is negative when the dragged bar grows and the others must shrink, positive the other way
    // round.
    float c = dragged.end - float(pointerx);
    // With a lock set, the move is first cut to what the free bars can absorb: 30 pixels wanted
    // with 20 to give makes c -20. If the other three are locked, both sums are 0 and a move of a
    // pixel or more is cut to nothing.
    if (anylocked) {
        if (c < 0 && std::abs(std::trunc(c)) > std::abs(std::trunc(shrink))) c = -shrink;
        if (c >= 0 && std::abs(std::trunc(c)) > std::abs(std::trunc(grow))) c = grow;
    }
    dragged.end = anylocked ? dragged.end - c : float(pointerx);
    dragged.length = dragged.end - float(dragged.x0);
    dragged.movable = 0;
    if (count > 0) {
        float step = (c < 0 ? -c : c) / float(count);
        for (int i = 0; i < 4; ++i)
            if (i != a && !bars[size_t(i)].locked) bars[size_t(i)].length += c < 0 ? -step : step;
        // Sliders pushed past their bounds stay at them; the rest share what
        // they could not take.
        for (;;) {
            float rest = 0;
            int found = 0, left = 0;
            for (int i = 0; i < 4; ++i) {
                bar& b = bars[size_t(i)];
                if (!b.movable) continue;
                float bound = float(c < 0 ? sliderminpixels(s, i) : slidermaxpixels(s, i));
                if (c < 0 ? b.length < bound : b.length > bound) {
                    // Shrinking bars of 20, 20 and 2 by 5 each with bounds of 0 gives 15, 15 and
                    // -3. The last is set to 0, rest is -3, and the other two drop to 13.5.
                    rest += b.length - bound, b.length = bound, b.movable = 0, ++found;
                } else {
                    ++left;
                }
            }
            // Each round that goes on has taken at least one bar out of the movable ones, so the
            // loop must end.
            if (!found) break;
            if (left == 0) {
                // No slider can take the rest: it goes back to the dragged
                // one rather than being divided by nobody.
                dragged.length += rest;
                dragged.end = float(dragged.x0) + dragged.length;
                break;
            }
            for (int i = 0; i < 4; ++i)
                if (bars[size_t(i)].movable) bars[size_t(i)].length += rest / float(left);
        }
    }
    // Only the lengths were changed for the other bars, so the ends are worked out again before
    // the values are read.
    for (bar& b : bars) {
        b.end = float(b.x0) + b.length;
        readbar(b);
    }
    return true;
}

int32_t rebalancesliders(mainsliders& s, int a) {
    if (!s.base.mouse || !movesliders(s, a, s.base.mouse->x)) return 0;
    syncretrace();
    liftcursor();
    for (bar& b : s.base.bars) drawbar(b);
    dropcursor();
    return 1;
}

int32_t togglemainslock(mainsliders& s) {
    dialog& d = s.base;
    if (d.eventkind == eventbutton && d.command >= 1 && d.command <= 4 && size_t(d.command) <= d.bars.size()) {
        bar& b = d.bars[size_t(d.command - 1)];
        b.locked = b.locked ? 0 : 1;
        // The lock is also stored in the game state, by slider and then by player.
        if (s.gs && s.gs->curplayer >= 0 && s.gs->curplayer < 5)
            s.gs->sliderlock[d.command - 1][s.gs->curplayer] = b.locked;
    }
    return 1;
}

namespace {

bool inside(const dialog& d, int32_t x, int32_t y) {
    // Points on the border itself count as outside.
    return d.x < x && x < d.x + d.width && d.y < y && y < d.y + d.height;
}

}  // namespace

void runmainsliders(mainsliders& s) {
    dialog& d = s.base;
    if (!d.mouse) return;
    d.eventkind = 0;
    buttonarms arms;
    bool going = true;
    while (going && inside(d, d.mouse->x, d.mouse->y)) {
        trackmouse();
        snapmouse(*d.mouse);
        d.eventkind = 0;
        idlepass();
        bool left = false;
        auto keep = [&](int i, bool released) {
            bool locked = size_t(i) < d.bars.size() && d.bars[size_t(i)].locked;
            if (!released) left = true;
            // Released: an unlocked bar's button stays down (it is about to
            // lock); off the button: a locked bar's stays down.
            return released ? !locked : locked;
        };
        buttonpass(d, arms, keep);
        // Sliding off a pressed lock button ends the loop without toggling the lock.
        if (left) going = false;
        for (int k = 0; k < 4 && size_t(k) < d.bars.size(); ++k)
            if (d.mouse->left && hitbar(d.bars[size_t(k)], d.mouse->x, d.mouse->y)) rebalancesliders(s, k);
        if (d.eventkind != eventnone) {
            togglemainslock(s);
            going = false;
        }
        // This test stands after the button pass so that the pass in which the mouse button comes
        // up can still deliver the lock's command.
        if (!d.mouse->left) going = false;
        machine::idle();
    }
}

// Weighs each share by population to find the lowest and highest average the locks permit. Of two
// cities with 100 people each, one locks share k at 0.5 and the other has no locks and shares
// adding up to 1: locked is 50, free is 100, and the bounds are 25 and 75.
void sliderbounds(const gamestate& gs, float lower[4], float upper[4]) {
    int p = gs.curplayer;
    float locked[4] = {}, free[4] = {}, total = 0;
    for (const citynode* n = gs.cityhead[p].get(); n; n = n->next.get()) {
        city& c = *n->object;
        float part = 0;
        for (int j = 0; j < 4; ++j)
            if (!*citylockfield(c, j)) part += *citysharefield(c, j) * c.population;
        // A locked share counts toward both bounds. An unlocked one could fall to nothing or take
        // over the city's whole unlocked part, so that part raises the upper bound alone.
        for (int k = 0; k < 4; ++k) {
            if (*citylockfield(c, k))
                locked[k] += *citysharefield(c, k) * c.population;
            else
                free[k] += part;
        }
        total += c.population;
    }
    for (int k = 0; k < 4; ++k) {
        if (total <= 0.0f) {  // no city: the sliders go anywhere
            lower[k] = 0, upper[k] = 100;
            continue;
        }
        float a = locked[k] * 100.0f / total, f = free[k] * 100.0f / total;
        float t = std::trunc(a);
        lower[k] = t < 0 ? 0 : t;
        // A sum just short of 100 from rounding would be cut to 99, so values above 99.5 become
        // 100.
        upper[k] = t + f > 99.5f ? 100.0f : std::trunc(t + f);
    }
}

namespace {

// One city takes the deltas m: overflows are handed on a quarter each,
// the sum is pulled back toward 1 in steps of 0.01. At most 200 rounds.
void spreadcity(city& c, float m[4]) {
    for (int round = 0; round < 200; ++round) {
        float o[4] = {};
        for (int k = 0; k < 4; ++k) {
            float& s = *citysharefield(c, k);
            // A locked share cannot take its delta, so the delta counts as overflow for the
            // others. Clearing m makes the later rounds pure correction, without adding the delta
            // again.
            if (!*citylockfield(c, k)) s += m[k];
            else o[k] = m[k];
            m[k] = 0;
            if (s > 1) o[k] = s - 1, s = 1;
            if (s < 0) o[k] = s, s = 0;
        }
        for (int k = 0; k < 4; ++k) {
            // An overflow of 0.2 from one share hands 0.05 to each of the other three. A locked
            // share keeps its part in its own overflow.
            float q = 0.25f * (o[0] + o[1] + o[2] + o[3] - o[k]);
            if (!*citylockfield(c, k)) *citysharefield(c, k) += q;
            else o[k] += q;
        }
        float sum = c.shareproduction + c.shareresearch + c.sharelevel + c.sharemagic;
        if (sum < 0.99f || sum > 1.01f) {
            float d = 1 - sum;
            // n falls once for each unlocked share visited and once more per sweep, so the loop
            // ends even when all four are locked. A sum of 0.9 gives n = 12, which four free
            // shares use up in 11 steps.
            int32_t n = std::abs(int32_t(d * 125));
            while (n != 0) {
                for (int k = 0; k < 4 && n >= 0; ++k) {
                    if (*citylockfield(c, k)) continue;
                    float& s = *citysharefield(c, k);
                    if (d > 0 && s < 0.99f) s += 0.01f;
                    else if (d < 0 && s > 0.01f) s -= 0.01f;
                    --n;
                }
                // The decrement below can take n from 0 to -1, which the loop's own test would let
                // through.
                if (n < 0) break;
                --n;
            }
        }
        float left = 0;
        for (float& x : o) {
            x = std::abs(x);
            // Overflows under 0.001 count as none, and the rounds stop when none is left.
            if (x < 0.001f) x = 0;
            left += x;
        }
        if (left == 0) break;
    }
}

// Coarse steps of 0.01, then one share takes the last difference.
void settlecity(city& c) {
    auto sumof = [&] { return c.shareproduction + c.shareresearch + c.sharelevel + c.sharemagic; };
    float s = sumof();
    if (s <= 0.99f || s >= 1.01f) {
        if (s < 0) s = 0;
        float r = 1 - s, step = r > 0 ? 0.01f : -0.01f;
        bool positive = r > 0;
        int32_t n = std::abs(int32_t(r * 100));
        bool done = false;
        for (int32_t i = 0; i < n && !done; ++i)
            for (int k = 0; k < 4 && !done; ++k) {
                float& x = *citysharefield(c, k);
                // Locked shares and those within 0.01 of either end are passed over, so a coarse
                // step cannot push a share out of 0 to 1.
                if (*citylockfield(c, k) || !(0.01f < x && x < 0.99f)) continue;
                x += step, r -= step;
                if (r == 0 || (r > 0) != positive) done = true;
            }
    }
    s = sumof();
    if (s <= 0.99999f || s >= 1.000001f) {
        float e = s - 1;
        for (int k = 0; k < 4; ++k) {
            float& x = *citysharefield(c, k);
            if (*citylockfield(c, k)) continue;
            // The first unlocked share that can take the whole difference gets it: a sum of 1.004
            // turns a share of 0.3 into 0.296. If none can, the sum stays as it is.
            if (e >= 0 ? x > e : x - e <= 1) {
                x -= e;
                break;
            }
        }
    }
}

}  // namespace

void spreadshares(gamestate& gs, const float targets[4], float shares[4]) {
    int p = gs.curplayer;
    float m[4];
    // m is the change still missing from each average; the same change is offered to every city,
    // whatever its size.
    for (int k = 0; k < 4; ++k) m[k] = targets[k] - shares[k], shares[k] = targets[k];
    float total = 0;
    for (citynode* n = gs.cityhead[p].get(); n; n = n->next.get()) total += n->object->population;
    // No city: nothing to spread, the averages stay the player's shares.
    if (total > 0.0f) {
        // Locks can keep a target out of reach, so the passes are limited to 200.
        for (int pass = 0; pass < 200; ++pass) {
            for (citynode* n = gs.cityhead[p].get(); n; n = n->next.get()) {
                // spreadcity clears the deltas it is given, so each city needs its own copy.
                float mk[4] = {m[0], m[1], m[2], m[3]};
                spreadcity(*n->object, mk);
            }
            float avg[4];
            cityshareaverages(gs, p, avg);
            bool all = true;
            for (int k = 0; k < 4; ++k) {
                if (std::abs(avg[k] - targets[k]) < 0.001f) {
                    avg[k] = targets[k];
                } else {
                    all = false;
                }
                // The gap that remains is the next pass's delta: a target of 0.40 with an average
                // of 0.37 gives 0.03, and an average within 0.001 gives 0.
                m[k] = targets[k] - avg[k];
            }
            if (all) break;
        }
        // spreadcity accepts sums from 0.99 to 1.01, so each city is brought closer to 1 once the
        // passes are over.
        for (citynode* n = gs.cityhead[p].get(); n; n = n->next.get()) settlecity(*n->object);
    }
    averageshares(gs, shares);
}

void applymainsliders(gamestate& gs, mainsliders& s, float shares[4]) {
    sliderbounds(gs, s.lower, s.upper);
    runmainsliders(s);
    // The drag loop can end with the button still down, for instance when the pointer leaves the
    // panel, so its release is awaited before the cities are changed.
    if (s.base.mouse) waitbuttonsup(*s.base.mouse);
    float targets[4];
    // A slider value of 35 becomes a share of 0.35; where the layout has no bar, the present share
    // is the target.
    for (int k = 0; k < 4; ++k)
        targets[k] = size_t(k) < s.base.bars.size() ? s.base.bars[size_t(k)].value * 0.01f : shares[k];
    spreadshares(gs, targets, shares);
    gs.players[gs.curplayer].workers = 0;
    averagesliders(gs, &s, shares);
}
