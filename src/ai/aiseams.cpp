/*
 * Connects hook tables of the world and rules libraries to the computer player's functions, so
 * those libraries can call it through pointers. Most hooks take an existing function directly; the
 * small adapters in the unnamed namespace serve hooks that need a field test, a dropped argument
 * or a converted result. The adapters keep no state of their own and work on the aiplayer or
 * gamestate passed in.
 */
#include "ai/aiseams.h"

#include "ai/aiplayer.h"
#include "ai/deposits.h"
#include "ai/movedecisions.h"
#include "ai/surrender.h"
#include "ai/turn.h"
#include "ai/war.h"
#include "ai/zones.h"
#include "rules/rulesseams.h"
#include "world/seams.h"
#include "world/unitgroup.h"

namespace {

// The rally coordinates count only while mustering is set, so a leftover position never matches.
bool musteringat(gamestate&, aiplayer& ai, int level, int row, int col) {
    return ai.mustering && ai.rallylevel == level && ai.rallyrow == row && ai.rallycol == col;
}

void countdigger(gamestate&, aiplayer& ai) { ++ai.workercount; }

// Losing a group ends the mission only if it had the muster role and the march was under way.
void groupdisbanded(gamestate&, aiplayer& ai, const unitgroup& g) {
    if (g.role == rolemuster && ai.marching) aiclearmission(ai);
}

// Rewinds the cursor to the list head, null when no deposits are known; ainotedeposit leaves it on
// the node it appended.
void startdeposits(gamestate&, aiplayer& ai) { ai.depositcursor = ai.deposits.get(); }

// A deposit already listed at that cell is left as it is, even if the code differs.
void notedeposit(gamestate&, aiplayer& ai, int level, int row, int col, int code) {
    ainotedeposit(ai, level, row, col, code);
}

bool offerssurrender(gamestate& gs) { return testsurrender(gs) != 0; }

}  // namespace

void installaiseams() {
    worldseams.aimarkzoneseen = aimarkzoneseen;
    worldseams.aimarkzonemoved = aimarkzonemoved;
    worldseams.airesetzones = airesetzones;
    // Also rewinds depositcursor to the list head, whether or not a deposit matched.
    worldseams.aiforgetdeposit = aiforgetdeposit;

    rulesseams.aiturnopening = aiturnopening;
    rulesseams.aibeforecitypass = aibeforecitypass;
    rulesseams.aifirstcitypass = aifirstcitypass;
    rulesseams.aiwatchpopulation = aiwatchpopulation;
    rulesseams.aiassignworkers = aiassignworkers;
    rulesseams.aibreakthrough = aibreakthrough;
    rulesseams.aisecondcitypass = aisecondcitypass;
    rulesseams.aiafterbuilds = aiafterbuilds;
    rulesseams.aibeforegroups = aibeforegroups;
    rulesseams.aigroupturn = aigroupturn;
    rulesseams.aiaftergroups = aiaftergroups;
    rulesseams.aiwatchresearch = aiwatchresearch;
    rulesseams.aiturnclosing = aiturnclosing;
    rulesseams.aimusteringat = musteringat;
    rulesseams.aicountdigger = countdigger;
    rulesseams.aigroupdisbanded = groupdisbanded;
    rulesseams.aistartdeposits = startdeposits;
    rulesseams.ainotedeposit = notedeposit;
    rulesseams.testsurrender = offerssurrender;

    rulesseams.aitunnelstep = aitunnelstep;
    rulesseams.aicontact = aicontact;
    rulesseams.aiflee = aiflee;
    rulesseams.aiholdcity = aiholdcitystep;
    rulesseams.aitookcity = aitookcity;
    rulesseams.aifoundedcity = aifoundedcity;
    rulesseams.aistopped = aistopped;
    rulesseams.aiordersdone = aiordersdone;
    rulesseams.aiattacklost = aiattacklost;
    rulesseams.aiattacked = aiattacked;
    rulesseams.aigrouplost = aigrouplost;
    rulesseams.aicitylost = aicitylost;
    rulesseams.aicitywon = aicitywon;
    rulesseams.aidigrefused = aidigrefusedstep;
    rulesseams.ainotehole = ainoteholeseen;
    rulesseams.aimetinvisible = aimetinvisible;
    rulesseams.aiholedug = aiholedug;
}
