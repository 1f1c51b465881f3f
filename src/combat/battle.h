// The game's one battle object: the unit rows of both sides, their working
// copies, and what the last battle or estimate leaves for its caller; for a
// shown battle also the unit card (the dialog of dlgs\combatc.fdg, moved to
// each card's slot in turn), the fallen sign of spr\combx.spr, the show's
// scene and the clean backdrop of its strip.
//
// The plain values live in battlerecord, so that makebattle can reset them
// at once; the card, the sign and the scene own resources and are reset one
// by one.
#pragma once

#include <cstdint>
#include <vector>

#include "combat/battlescene.h"
#include "combat/unitrow.h"
#include "platform/spriteset.h"
#include "toolkit/dialog.h"

constexpr int maxbattlerows = 10;

struct battlerecord {
    // Where the battle screen puts the cards (set from the card size).
    int32_t leftx = 2;
    int32_t rightx = 0;
    int32_t lefty = 2;
    int32_t righty = 2;
    int32_t slotwidth = 0;
    int32_t slotheight = 0;
    int32_t combxcount = 0;  // frames of the fallen sign (none loaded yet)
    int32_t fieldx = 20, fieldy = 230, fieldwidth = 500, fieldheight = 240;
    int32_t wobblecounter = 0;
    int32_t wobblestep = 5;
    int16_t attackercount = 0;
    int16_t defendercount = 0;
    char textbuffer[25] = {};
    unitrow attackers[maxbattlerows];
    unitrow defenders[maxbattlerows];
    unitrow attackerformation[maxbattlerows];
    unitrow defenderformation[maxbattlerows];
    unitrow attackersim[maxbattlerows];
    unitrow defendersim[maxbattlerows];
    unitrow swaprow;
    int32_t attackerflags = 0;  // figure flags (race) of each side, set by the caller
    int32_t defenderflags = 0;
    uint8_t extraside = 0;      // the side that owns no turn
    int16_t showx = 0, showy = 230, showwidth = 640, showheight = 240;
    uint8_t defendersbeaten = 0;
    int16_t salvagebronze = 0;
    int16_t salvageiron = 0;
    int16_t salvagemithril = 0;
    const uint8_t* showbackdrop = nullptr;  // taken at each shown battle, not kept
    int32_t seed = 0;
    uint8_t retreat = 0;

    // The battle in progress.
    int32_t startwobblestep = 5;  // the wobble step the battle began with
    int16_t firstscore = 1500;    // 1500: no first score taken yet
    int16_t livingattackers = 0;
    int16_t livingdefenders = 0;
    uint8_t animation = 1;        // 2 the show animates, 1 it does not
    uint8_t mode = 1;             // the mode of the battle in progress
    int32_t attackertier = 0;     // each side's magic tier (the wizards' blobs)
    int32_t defendertier = 0;
};

struct battle : battlerecord {
    dialog card;                           // the unit card, kept loaded
    std::vector<spriteframe> combxframes;  // frame 0: the fallen sign; empty: none
    battlescene scene;
    std::vector<uint8_t> backdrop;         // the strip's clean picture, 640 x 240

    battle() = default;
    battle(const battle&) = delete;
    battle& operator=(const battle&) = delete;
    ~battle();
};

// Puts the battle in its start state: the field, the strip of the show, the
// scene of 20 actors (which takes the frame timer).
void makebattle(battle& b);
// Lays the two blocks of cards out for a card of the given size; the
// defenders' block of three slot columns then ends at x 640.
void setcardsize(battle& b, int32_t cardwidth, int32_t cardheight);
// Releases what the battle holds: the card's layout, the sign, the scene
// and its timer. The destructor runs it.
void freebattle(battle& b);

// The card of a slot: 0-9 the attacker rows, 10-19 the defender rows.
unitrow& slotrow(battle& b, int slot);
