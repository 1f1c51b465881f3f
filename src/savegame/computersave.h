// The computer player's object as a saved game sees it: where its memory
// is, and how a loaded game gets one back. Filled by whoever builds the
// computer player's objects; left empty, a computer player without an
// object is saved with the memory of a new one and loaded without one.
#pragma once

struct aiplayer;
struct aimemory;
struct gamestate;
struct spelleffects;

struct computersavehooks {
    // The memory the object carries between turns.
    const aimemory* (*memory)(const aiplayer& ai) = nullptr;
    // Player p's object for a loaded game (made keeping its stored letters,
    // given the spell-effects object) with the stored memory, into gs.ai[p].
    void (*rebuild)(gamestate& gs, int p, const aimemory& memory, spelleffects* effects) = nullptr;
};

extern computersavehooks computersave;

inline const aimemory* computermemory(const aiplayer& ai) {
    return computersave.memory ? computersave.memory(ai) : nullptr;
}
