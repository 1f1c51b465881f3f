// Cities: population, production, research, growth and magic.
#pragma once

#include <cstdint>

struct gamestate;
struct player;
struct itemstat;
struct mapcell;

struct city {
    char name[16] = {};  // "City %d"
    float population = 1.0f;
    uint8_t citylevel = 10;
    uint8_t owner = 0;
    int16_t oldterrain = 1;
    uint8_t col = 0, row = 0, level = 0;
    uint8_t cityview = 'v';
    uint8_t shipcol = 0, shiprow = 0, shiplevel = 0;
    uint8_t lastpopcol = 0, lastpoprow = 0, lastpoplevel = 0;
    uint8_t shipunits = 0;
    uint8_t designstate1 = 1, designstate2 = 1;
    uint8_t buildbody = 0;
    uint8_t builditem1 = 0, builditem2 = 0, builditem3 = 0;
    int16_t buildupkeep = 0;
    int16_t buildcost = 0;  // 0 = nothing being built
    int16_t gathered = 0;
    float shareproduction = 0, shareresearch = 0, sharelevel = 0, sharemagic = 0;
    uint8_t lockproduction = 0, lockresearch = 0;
    uint8_t lockfifth = 1;  // kept for saved games
    uint8_t locklevel = 0, lockmagic = 0;
    uint8_t productivity = 3;
    int32_t levelpoints = 0;
    int16_t aibuild = 0;  // computer player's build mode (the role of new units)
    uint8_t aibyte = 0;   // computer player's state byte; 81+ a creature to summon
    uint8_t newcity = 1;
    uint8_t counted = 0;
    uint8_t shippedpop = 0;
};

void initcity(city& c);
void freecity(city& c);

city* foundcity(gamestate& gs, int level, int row, int col);
void destroycity(gamestate& gs, city* c, int owner);
void setcityshares(city& c, player& p);
void setcitybuild(city& c, int body, int i1, int i2, int i3, int cost);
// One production step; see the result codes: <0 error (-1 metal, -2
// population, -3 ask for the engineer reserve), 0 nothing, n>=1 a unit
// finished and n-1 surplus points. A player with human 0 is a computer.
int16_t buildcityunits(city& c, player& p, const itemstat* items, float x);
void growcity(city& c, const player& p);
void cityprogress(city& c, float s, player& p, float x);
void claimcityarea(gamestate& gs, city& c, int owner);
