/*
 * Builds two-player worlds and checks checkinvariants, which returns no lines for a sound state,
 * and statedigest, which must repeat itself on an unchanged state and differ after a change. The
 * broken state is made by writing fields directly, past the functions that keep cells, lists and
 * members in step.
 */
#include <gtest/gtest.h>

#include "rules/invariants.h"
#include "rulestesting.h"

using namespace rulestest;

namespace {

bool mentions(const std::vector<std::string>& lines, const std::string& what) {
    for (const auto& l : lines)
        if (l.find(what) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(invariants, asoundstatehasnone) {
    auto gs = makegame(2);
    cityat(*gs, 0, 0, 10, 10);
    cityat(*gs, 0, 0, 30, 30, 0.0116f);  // built a unit at 3.0116 people
    groupat(*gs, 1, 0, 20, 20, 1, 8, 3);
    EXPECT_TRUE(checkinvariants(*gs).empty());
}

TEST(invariants, eachbrokenrulegetsitsline) {
    auto gs = makegame(2);
    city& c = cityat(*gs, 0, 0, 10, 10);
    unitgroup& g = groupat(*gs, 1, 0, 20, 20, 1, 8, 3);
    // Breaks two rules at once: the cell at column 21 lacks the group, while the one at column 20
    // still lists it.
    g.col = 21;  // moved without the cells knowing
    c.population = 0.0f;
    gs->players[1].iron = -3;
    gs->grouptail[1] = nullptr;
    // Wrong only because the group has three members; with one, first and last would be the same.
    g.lastmember = g.firstmember.get();
    const auto lines = checkinvariants(*gs);
    EXPECT_TRUE(mentions(lines, "does not list it")) << lines.size();
    EXPECT_TRUE(mentions(lines, "stands elsewhere"));
    EXPECT_TRUE(mentions(lines, "0 people"));
    EXPECT_TRUE(mentions(lines, "-3 iron"));
    EXPECT_TRUE(mentions(lines, "tail is not its last node"));
    EXPECT_TRUE(mentions(lines, "lastmember"));
}

TEST(invariants, thedigestfollowsthestate) {
    auto gs = makegame(2);
    cityat(*gs, 0, 0, 10, 10);
    const uint64_t before = statedigest(*gs);
    EXPECT_EQ(statedigest(*gs), before);
    gs->players[0].food += 1;
    EXPECT_NE(statedigest(*gs), before);
}
