// Where the turn rules meet the parts of the game built on them.
//
// The rules move groups, fight, dig, found cities and run each player's start
// of turn; they draw nothing themselves and take no computer decisions. What
// they need of the screen (redraws, panels, questions, notices), of the
// computer players (decisions during moves, steps in the turn), of magic
// (spell effects and replays) and of saved games (the autosave) goes through
// the one table below. Each higher library fills its own section at start-up;
// a hook left empty is skipped and gives the behaviour noted beside it, so
// the rules run alone in their tests.
#pragma once

#include <cstdint>

struct gamestate;

struct ruleshooks {
    // --- The screen (filled by the shell) ---

    // The units and order panels of the selected group. Empty: nothing.
    void (*showstackpanel)(gamestate& gs, const char* name) = nullptr;
    void (*hidestackpanel)(gamestate& gs) = nullptr;  // redraws the map window
    void (*dropstackpanel)(gamestate& gs) = nullptr;  // leaves the map
    // After the selected group lost or gained members (others: list the
    // cell's other groups after it); refill: the group's members alone.
    void (*trimstackpanel)(gamestate& gs, uint8_t others) = nullptr;
    void (*refillstackpanel)(gamestate& gs) = nullptr;
    // The moves left as a group walks: the units panel's numbers, and the
    // order panel's moves with its three work labels blanked.
    void (*printstackpanel)(gamestate& gs, int moves) = nullptr;
    void (*orderpanelmoves)(gamestate& gs, int moves) = nullptr;
    void (*showorderpanel)(gamestate& gs) = nullptr;
    void (*hideorderpanel)(gamestate& gs) = nullptr;
    void (*droporderpanel)(gamestate& gs) = nullptr;
    // The stocks and workforce of the info panel. Empty: nothing.
    void (*drawinfopanel)(gamestate& gs) = nullptr;

    // --- Computer players (filled by the computer player) ---

    // --- Magic (filled by magic) ---

    // --- Saved games (filled by saved games) ---

    // --- Game dialogs (filled by the game dialogs) ---

    // The current human player's fresh breakthrough: sound, notice, and
    // fresh back to 0. Empty: nothing is shown (fresh stays).
    void (*breakthroughnotice)(gamestate& gs) = nullptr;
};

extern ruleshooks rulesseams;
