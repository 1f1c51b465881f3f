// Where cities and the groups of others stand, for the searches that ask
// whether a window holds any. A late game's window is thousands of cells
// and holds few of either, so a search goes through the lists; the
// checking runs (checkingmarks) compare it with a scan of every cell.
//
// Each source calls f(level, row, col) for its cells within the box (levels,
// rows and columns inclusive, on the map) until f returns true.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "world/gamestate.h"

// The cell of every city in the lists of the players but one (each city of
// a list stands on a cell its player owns).
struct otherscities {
    const gamestate& gs;
    int self;
    template <class F>
    void operator()(int l0, int l1, int r0, int r1, int c0, int c1, F f) const {
        for (int p = 0; p < playerslots; ++p)
            for (const citynode* k = p == self ? nullptr : gs.cityhead[p].get(); k; k = k->next.get()) {
                const city& c = *k->object;
                if (c.level < l0 || c.level > l1 || c.row < r0 || c.row > r1 || c.col < c0 || c.col > c1) continue;
                if (f(int(c.level), int(c.row), int(c.col))) return;
            }
    }
};

// The cell of every group of the players but one (in the game state's
// lists of groups, `grouphead`).
struct othersgroups {
    const std::unique_ptr<groupnode>* heads;
    int self;
    template <class F>
    void operator()(int l0, int l1, int r0, int r1, int c0, int c1, F f) const {
        for (int p = 0; p < playerslots; ++p) {
            if (p == self) continue;
            for (const groupnode* k = heads[p].get(); k; k = k->next.get()) {
                const unitgroup& g = *k->object;
                if (g.level < l0 || g.level > l1 || g.row < r0 || g.row > r1 || g.col < c0 || g.col > c1) continue;
                if (f(int(g.level), int(g.row), int(g.col))) return;
            }
        }
    }
};

// Both of two sources.
template <class A, class B>
struct bothplaces {
    A a;
    B b;
    template <class F>
    void operator()(int l0, int l1, int r0, int r1, int c0, int c1, F f) const {
        bool stop = false;
        a(l0, l1, r0, r1, c0, c1, [&](int l, int r, int c) { return stop = f(l, r, c); });
        if (!stop) b(l0, l1, r0, r1, c0, c1, f);
    }
};

// Every cell of the box, in scan order: what the lists stand for.
struct everycell {
    template <class F>
    void operator()(int l0, int l1, int r0, int r1, int c0, int c1, F f) const {
        for (int l = l0; l <= l1; ++l)
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    if (f(l, r, c)) return;
    }
};

// A checking run found a city or a group the lists do not hold.
[[noreturn]] inline void aistopunlisted(const char* what, int level, int row, int col) {
    std::fprintf(stderr, "a %s outside the lists near level %d row %d column %d\n", what, level, row, col);
    std::abort();
}
[[noreturn]] inline void aistopunlisted(const char* what, const unitgroup& g) {
    aistopunlisted(what, g.level, g.row, g.col);
}
