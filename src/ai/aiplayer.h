// The computer player.
//
// Every computer player owns one `aiplayer`: what it remembers between turns
// (the zone grid, threat scores, stance, personality, the muster and march,
// known deposits and target cities, what it knows of the other players) and
// references to the shared game objects it works on. The game state holds it
// in that player's slot of gs.ai (none for humans); every routine of the
// computer player takes it first, and the game state second where it needs
// the per-player lists.
//
// The computer player plays its whole turn inside the turn rules' start of
// turn: the rules call it through the computer section of rulesseams at the
// fixed points of the turn and of a group's moves (aiseams.h installs them),
// and the world model calls its zone marks through worldseams. It draws only
// from the game's random numbers (randomint), in a fixed order, so a game
// replays the same moves from the same seed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/itemstat.h"
#include "world/mapcell.h"
#include "world/player.h"

struct gamestate;
struct knownmarks;
struct terrainrows;
struct player;
struct pathgrid;
struct spelleffects;
struct battle;
struct unitgroup;
struct city;
template <class T>
struct listnode;

// What a computer player knows of one player slot: its research levels in
// six areas, its total city population and its stocks.
struct aiintel {
    uint8_t weapons = 0, engines = 0, monsters = 0, teleport = 0, scrying = 0, earth = 0;
    int32_t population = 0;
    int32_t bronze = 0, iron = 0, mithril = 0, food = 0;
};

// An enemy city to march on; distance 222 means it was given up.
struct aitarget {
    uint8_t level = 0, row = 0, col = 0, distance = 0;
    std::unique_ptr<aitarget> next;
    ~aitarget() {
        std::unique_ptr<aitarget> n = std::move(next);
        while (n) n = std::move(n->next);
    }
};

// A known ore deposit: kind is the ore code 14-22 (or the base code of a
// cell with a wall-corner overlay); worked = picked to be worked this turn.
struct aideposit {
    uint8_t level = 0, row = 0, col = 0;
    int16_t kind = 0;
    uint8_t mined = 0;
    uint8_t worked = 0;
    std::unique_ptr<aideposit> next;
    ~aideposit() {
        std::unique_ptr<aideposit> n = std::move(next);
        while (n) n = std::move(n->next);
    }
};

// One zone of 5 x 5 cells (zones.h says what the letters and codes mean).
struct aizone {
    float ownstrength = 0;
    float foreignstrength = 0;
    int16_t zonevalue = 0;
    int16_t zonecode = 0;
    uint8_t armyletter = 0;
    uint8_t landletter = 0;
};

constexpr int zonelevels = 5;
constexpr int zonerows = 17;  // zone rows 1-15 cover the map, 0 and 16 a ring
constexpr int zonecols = 17;
using zonelevel = aizone[zonerows][zonecols];

constexpr int regrouppoolslots = 20;
constexpr int scratchmembers = 11;

// Group roles (airole = unitgroup::role) and city build modes (aibuild).
enum : int32_t {
    rolenone = 0,
    rolemuster = 6666,     // mustered army: gathers at the rally cell, marches
    rolegarrison = 9999,   // stays in its city
    roleattack = 10000,    // attack army, released sooner than a field army
    rolefield = 10001,     // field army: strikes, raids and seizes
    roleexplorer = 10003,
    roleworker = 20000,    // digs holes, founds cities, works mines
};

// Group tasks (aitask = unitgroup::task).
enum : int32_t {
    taskidle = 0,
    taskexplore = 1,
    tasktakecity = 100,
    taskstrikecity = 333,
    taskseize = 777,
    taskvaluablezone = 888,
    taskfoundhere = 4545,
    taskmarch = 6666,
    tasknew = 10000,
    taskcitysite = 20000,
    taskminesite = 30000,
    taskdigging1 = 31000,
    taskdigging2 = 32000,
    taskjointstrike = 100000,  // x direction 1-9 of the attack step
    taskkeepmoves = 1234567,
    taskkeptmoves = 7654321,
};

constexpr uint8_t nosummon = 10;  // city::aibyte with no creature ordered

// One unit taken apart by the regrouping.
struct aipoolslot {
    uint8_t body = 0, item1 = 0, item2 = 0, item3 = 0;
    int16_t hp = 0, upkeep = 0;
    int32_t task = 0, role = 0;
    uint8_t taken = 0, moves = 0;
    int16_t owner = 0;
    int32_t id = 0;
    uint8_t seen[5] = {};
};

struct aiplayer {
    std::unique_ptr<aipoolslot[]> regrouppool;  // 20 slots, scratch of the regrouping
    std::unique_ptr<aitarget> targets;
    aitarget* targetcursor = nullptr;
    std::unique_ptr<aideposit> deposits;
    aideposit* depositcursor = nullptr;
    aideposit* depositlast = nullptr;
    float bronzedivisor = 0, irondivisor = 0, mithrildivisor = 0, fooddivisor = 0;
    std::unique_ptr<unitgroup> scratchgroup;  // 11 members: a stand-in group for estimates
    city* frontcity = nullptr;
    uint8_t ailevel = 0;  // 0-6, 0 plays best
    uint8_t explorelevels[5] = {};
    uint8_t reachmode = 0;  // 0 cities, 1 groups, 2 anything worth seizing
    int32_t totalstrength = 0;
    int32_t bronzestock = 0, ironstock = 0, mithrilstock = 0;
    int16_t selfindex = 0;
    uint8_t playercount = 0;
    int16_t citiesfounded = 0;
    int16_t workercount = 0;
    float buildweights[8] = {};  // bronze, iron, mithril, production, arms, defence, speed, costfactor
    int32_t ownthreat = 0;
    std::unique_ptr<int32_t[]> threat;  // per player slot
    unitgroup* strikegroup = nullptr;
    std::unique_ptr<float[]> armyshare;  // per player slot
    uint8_t threatscale = 0;  // 60 on the fixed world used whole, else 25
    char stance = 'n';        // 'n' never at war, 'p' peace, 'w' war, 'g' war on targetplayer
    char temperament = 0;     // 'w' warlike, 's' settler, 'm' magic-minded
    char researchfocus = 0;   // 'e' earth magic, 'v' scrying, 't' teleportation, 'n' none
    uint8_t researchdone = 0;
    uint8_t targetplayer = 0;
    uint8_t mustering = 0;
    uint8_t preferhuman = 0;  // the game has a single human
    int32_t fallbackbuilds = 0;
    std::unique_ptr<zonelevel[]> zones;  // zones[level][zone row][zone col]
    std::unique_ptr<aiintel[]> intel;  // per player slot
    int16_t lastspellcol = 0, lastspellrow = 0, lastspelllevel = 0;
    listnode<unitgroup>* regroupedfirst = nullptr;  // the group list as the regrouping left it
    listnode<unitgroup>* regroupedlast = nullptr;
    int32_t spellcitycursor = 0;
    int32_t sparevalue = 0;  // always 0, kept in saved games
    uint8_t citysitetries[5] = {};
    uint8_t minesitetries[5] = {};
    uint8_t exploretries[5] = {};
    uint8_t marching = 0;
    uint8_t phasecount = 0;
    uint8_t rallycol = 0, rallyrow = 0, rallylevel = 0;
    uint8_t spareflag1 = 0, spareflag2 = 0, spareflag3 = 0, spareflag4 = 0;
    const itemtableholder* itemtable = nullptr;
    player* playerrecord = nullptr;
    std::unique_ptr<levelgrid[]>* worldmap = nullptr;  // the game state's map holder
    knownmarks* marks = nullptr;  // the game state's marks of letters other than 'c'
    terrainrows* terrainbits = nullptr;  // the game state's bit rows of the terrain
    const std::unique_ptr<listnode<unitgroup>>* groupheads = nullptr;  // the game state's group lists
    pathgrid* pathgridref = nullptr;
    spelleffects* spelleffectsref = nullptr;
    battle* battleref = nullptr;

    // Left by the zone survey for the stance choice; not saved.
    int32_t aiownstrength = 0;
    // The front-city search failed this turn (the city step asks no more).
    uint8_t frontsearchfailed = 0;
    // Cells of the cities found with nothing contested near this turn.
    std::vector<int32_t> nofront;
    // Magic tiers of every player slot as the turn's start noted them (for
    // the estimates of the reach maps and of the decisions during moves).
    int32_t turntiers[playerslots] = {};
};

// Constructs the object in place. keepletters 1 (a loaded game) draws no
// personality and leaves the research plan; the loader reads the saved
// fields over the object afterwards.
aiplayer& initaiplayer(aiplayer& ai, int index, const itemtableholder* items,
                       std::unique_ptr<levelgrid[]>* map, pathgrid* paths, player* record,
                       int keepletters, spelleffects* spells, int playercount, battle* fight);
// Releases what the object owns; the caller deletes it.
void freeaiplayer(aiplayer& ai);

// Makes slot p's object (player p must be a computer player): constructed
// for the game state's objects, held so that releasing it runs freeaiplayer.
aiplayer& makecomputerplayer(gamestate& gs, int p, int keepletters);

// The personality by the race of the player record (temperament first,
// then the research focus).
void drawpersonality(aiplayer& ai);

// The threat multiplier of the stance choice: 60 on the fixed world used
// whole (mapkind 0), 25 on any other.
uint8_t threatscalefor(int mapkind);

// New-game set-up of every computer player, after the races are drawn and
// before the world is set up: object, level, cost level, threat scale.
void setupcomputerplayers(gamestate& gs);

// Checks a loaded object before it is used: indices and letters within
// their ranges. False names a damaged saved game.
bool aiplayerissound(const aiplayer& ai, int nplayers);

// Small shared helpers.
inline mapcell& aicell(aiplayer& ai, int level, int row, int col) {
    return (*ai.worldmap)[level][row][col];
}
inline const itemstat& aiitem(const aiplayer& ai, int n) { return (*ai.itemtable)[n]; }
// The highest of the player's scrying, teleportation, monsters and earth
// magic levels.
int aimagiclevel(const player& p);

// New orders for a computer's group: the path just found (findpath or
// findaipath) written as its orders. A dig or a founding under way is given
// up with them, as a human's new orders give it up: its work counter goes
// back to 'c'.
void aiwritepath(gamestate& gs, unitgroup& g);
// A path through the player's reach map to the cell (findaipath), written
// as the group's orders; false when there is none.
bool aipathto(gamestate& gs, unitgroup& g, int level, int row, int col);
