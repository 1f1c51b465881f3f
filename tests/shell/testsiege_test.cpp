// The siege start word: the rival keeps one city, held by one spearman,
// with the human's strong group beside it; the human's own city is left
// alone.
#include "mapviewfixture.h"

#include "shell/testsiege.h"
#include "world/city.h"

namespace {

class testsiegetest : public mapviewtest::fixture {};

int citycount(const gamestate& g, int p) {
    int n = 0;
    for (const citynode* c = g.cityhead[p].get(); c; c = c->next.get()) ++n;
    return n;
}

const unitgroup* onlygroup(const mapcell& cell) {
    if (!cell.grouplist || cell.grouplist->next) return nullptr;
    return cell.grouplist->group;
}

TEST_F(testsiegetest, thesiegeleavestherivalonecityheldbyonespearmanwiththestronggroupbeside) {
    gamestate& g = *gs;
    g.players[0].human = 0;  // the computer rival, two cities on the floor row
    g.curplayer = 0;
    foundcity(g, 0, 37, 20);
    foundcity(g, 0, 37, 50);
    g.curplayer = 1;
    foundcity(g, 0, 20, 37);
    givetestsiege(g);
    EXPECT_EQ(g.curplayer, 1);
    ASSERT_EQ(citycount(g, 0), 1);
    EXPECT_EQ(citycount(g, 1), 1);
    EXPECT_EQ(g.map[0][37][50].terrain, 1);  // the other city is gone
    const unitgroup* guard = onlygroup(g.map[0][37][20]);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->owner, 0);
    EXPECT_EQ(countmembers(*guard), testsiegeguards);
    // The open cells beside the city are (37,19) and (37,21): the first.
    const unitgroup* army = onlygroup(g.map[0][37][19]);
    ASSERT_NE(army, nullptr);
    EXPECT_EQ(army->owner, 1);
    EXPECT_EQ(countmembers(*army), testsiegeunits);
    EXPECT_FALSE(g.map[0][37][21].grouplist);
    EXPECT_TRUE(g.players[0].alive);
}

}  // namespace
