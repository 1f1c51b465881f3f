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

struct gamestate;

struct ruleshooks {
    // --- The screen (filled by the shell) ---

    // --- Computer players (filled by the computer player) ---

    // --- Magic (filled by magic) ---
    // The watcher's map events at the start of his turn: the map rolled
    // back over all of them (last first), the events of his current stamp
    // played, and at the end the cells put back as the live spells left
    // them. Empty: nothing.
    void (*rollbackmapevents)(gamestate& gs) = nullptr;
    void (*replaymapevents)(gamestate& gs) = nullptr;
    void (*finishmapevents)(gamestate& gs) = nullptr;

    // --- Saved games (filled by saved games) ---

    // --- Game dialogs (filled by the game dialogs) ---
};

extern ruleshooks rulesseams;
