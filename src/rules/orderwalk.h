// Inside runorders: one call's walk of the selected group's orders, shared
// by the files that carry its parts (orders.cpp the sequence, orderplan.cpp
// the planning pass, orderstep.cpp the move step and the way back,
// orderwatch.cpp what other players are shown).
#pragma once

#include <cstdint>

#include "rules/steps.h"
#include "world/gamestate.h"

// How a part of the walk ends.
enum class walkend {
    goon,      // the walk continues
    done,      // return; the group keeps its selection
    stopped,   // the failure exit with its message ("Illegal move--...")
    quiet,     // the failure exit without a message
    deselect,  // return without the group selected
    restart,   // a computer's decision rewrote the orders: start again
};

struct orderwalk {
    explicit orderwalk(gamestate& state) : gs(state) {}
    gamestate& gs;
    unitgroup* g = nullptr;
    int p = 0;                 // the current player
    aiplayer* ai = nullptr;    // the computer player, none for a human
    bool human = true;
    // Once a call: a flight, holding a city, seizing one; the dig sound.
    bool fleeallowed = true, holdallowed = true, seizeallowed = true;
    bool digsounded = false;
    // The plan's end and, for a computer, what is left of it.
    cellpos planned;
    int planleft = 0;

    cellpos at() const { return {g->level, g->row, g->col}; }
    cellpos selected() const { return {gs.sellevel, gs.selrow, gs.selcol}; }
    void select(cellpos c) const {
        gs.sellevel = int16_t(c.level), gs.selrow = int16_t(c.row), gs.selcol = int16_t(c.col);
    }
    mapcell& cell(cellpos c) const { return gs.map[c.level][c.row][c.col]; }
    int length() const { return g->orderstring ? g->orderlength : 0; }
    char letter(int i) const { return i < length() ? g->orderstring[i] : 0; }
};

// The owner of the first group on the cell, or -1 when it is empty.
int firstowner(const mapcell& cell);
// Is the cell inside the 10 x 10 window on the viewed level?
bool inside(const gamestate& gs, cellpos c);

// The planning pass from position k (orderplan.cpp).
walkend planmove(orderwalk& w, int k);
// The move step of the letter at position i (orderstep.cpp); i is the
// position of the next letter afterwards.
walkend movestep(orderwalk& w, int i);

// What the other players see (orderwatch.cpp).
// A computer's moves are shown live to a watching human only with one human
// in the game, or when the others' moves are not replayed.
bool showslive(const gamestate& gs);
// The first living human who sees ('c') one of the cells, or -1; he becomes
// the watching player when shown live.
int watcherof(gamestate& gs, cellpos a, cellpos b);
// The group's sighting by every other human watching its cell as its walk
// begins; then every player has seen it.
void recordstartsightings(gamestate& gs, unitgroup& g);
// A computer group's step shown live to the human who sees one of the
// cells: the view drawn for him (then once more into the buffer only), and
// the figure stepping. False when nobody watches.
bool showcomputerview(orderwalk& w, cellpos from, cellpos to);
void animcomputerstep(orderwalk& w, cellpos from, char direction);
// The moving human's view again, without the group's path signs.
void redrawwalk(orderwalk& w);
// The computer players' zone hooks for a cell a group passed or stopped on:
// seen for the moving computer, moved for every computer.
void markzoneseen(orderwalk& w, cellpos c);
void markzonemoved(gamestate& gs, cellpos c);
