// What a computer player remembers from turn to turn and a saved game keeps
// of it: the zone survey, the deposits and targets it knows, its stance,
// personality, muster and march, and what it knows of every player. The
// computer player's object holds one; everything else it has is scratch or
// a reference to the running game.
#pragma once

#include <cstdint>
#include <vector>

constexpr int zonerows = 17, zonecols = 17, zonelevels = 5;
constexpr int zonecount = zonelevels * zonerows * zonecols;  // 1,445

struct aizone {
    float ownstrength = 0;
    float foreignstrength = 0;
    int16_t zonevalue = 0;
    int16_t zonecode = 0;
    uint8_t armyletter = 0;
    uint8_t landletter = 0;
};

struct aideposit {
    uint8_t level = 0, row = 0, col = 0;
    int16_t kind = 0;    // ore terrain code 14-22
    uint8_t mined = 0;
    uint8_t worked = 0;  // picked to be worked this turn
};

constexpr uint8_t targetgivenup = 222;

struct aitarget {
    uint8_t level = 0, row = 0, col = 0;
    uint8_t distance = 0;  // 222: given up
};

struct aiintel {
    uint8_t weapons = 0, engines = 0, monsters = 0, teleport = 0, scrying = 0, earth = 0;
    int32_t population = 0;
    int32_t bronze = 0, iron = 0, mithril = 0, food = 0;
};

struct aimemory {
    aizone zones[zonelevels][zonerows][zonecols] = {};
    std::vector<aideposit> deposits;
    std::vector<aitarget> targets;

    uint8_t ailevel = 0;
    float bronzedivisor = 0, irondivisor = 0, mithrildivisor = 0, fooddivisor = 0;
    int32_t totalstrength = 0;
    int16_t selfindex = 0;
    uint8_t stance = 'n';
    int32_t sparevalue = 0;
    uint8_t temperament = 0;
    uint8_t researchfocus = 0;
    uint8_t researchdone = 0;
    uint8_t playercount = 0;
    int32_t ownthreat = 0;
    int16_t citiesfounded = 1;
    int16_t workercount = 0;
    uint8_t threatscale = 0;
    uint8_t targetplayer = 0;
    int32_t fallbackbuilds = 0;
    uint8_t mustering = 0;
    uint8_t rallylevel = 0, rallyrow = 0, rallycol = 0;
    uint8_t marching = 0;
    uint8_t phasecount = 0;
    uint8_t spareflag1 = 0, spareflag2 = 0, spareflag3 = 0, spareflag4 = 0;

    int32_t threat[6] = {};  // per player slot
    aiintel intel[6];
    uint8_t explorelevels[5] = {};
};
