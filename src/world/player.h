// A player record: one side's name, stocks, race, default shares and its
// research. The game holds nplayers + 1 of them: computer players first,
// humans after them, the extra side (race 8, no turn) last.
#pragma once

#include <cstdint>
#include <memory>

#include "world/research.h"

constexpr int maxplayers = 5;
constexpr int playerslots = 6;
constexpr int32_t godstock = 250000;

struct player {
    char name[20] = {};
    uint8_t human = 1;
    uint8_t alive = 1;
    uint8_t researchlocked = 0;
    uint8_t askengineer = 1;  // 1 ask, 0 do not, 2 refused
    int32_t workers = 0;
    int16_t minesworked = 0;
    int16_t citycounter = 0;
    int32_t bronze = 250;
    int32_t iron = 0;
    float costlevel = 3.0f;  // level 0-6
    int32_t mithril = 0;
    int32_t food = 250;
    int32_t playerextra1 = 10;
    int32_t playerextra2 = 0;
    int32_t magicpoints = 250;
    int16_t race = 8;
    float shareproduction = 0.25f;
    float shareresearch = 0.25f;
    float sharefifth = 0.0f;  // the computer player's mining share
    float sharelevel = 0.25f;
    float sharemagic = 0.25f;
    uint8_t toldeliminated = 0;
    std::unique_ptr<research> researchrecord;
};

void initplayer(player& p);
void freeplayer(player& p);
void setupplayer(player& p, int race, bool godmode);
// Production cost factor by costlevel (truncated); 1.0 outside 0-6.
float costfactor(float costlevel);
