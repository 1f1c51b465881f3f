// The forged item table holds what the turn rules take for granted.
#include <gtest/gtest.h>

#include <algorithm>

#include "forge.h"

namespace forge {
bytes statsimage();
}

namespace {

struct item {
    int cls, hp, hpadd, moves, movesadd;
};

std::vector<item> table() {
    const forge::bytes b = forge::statsimage();
    EXPECT_EQ(b.size(), 95u * 88u);
    auto i16 = [&](size_t at) { return int(int16_t(uint16_t(b[at] | b[at + 1] << 8))); };
    std::vector<item> out;
    for (size_t r = 0; r < 95; ++r) {
        const size_t at = r * 88;
        out.push_back({i16(at + 40), i16(at + 50), i16(at + 52), i16(at + 54), i16(at + 56)});
    }
    return out;
}

bool isbody(int n) { return n <= 7 || n >= 81; }

}  // namespace

TEST(StatsTable, ClassesTheRulesRelyOn) {
    const auto t = table();
    EXPECT_LT(t[0].cls, 6);
    EXPECT_EQ(t[5].cls, 1);  // the stealthy race is a body
    for (int n = 0; n < 95; ++n) {
        EXPECT_LE(t[n].cls, 12) << n;
        EXPECT_EQ(t[n].cls == 12, n == 20) << n;  // the wizard alone
    }
    for (int n : {22, 42, 62}) EXPECT_GE(t[n].cls, 6) << n;  // engineers are crews
}

TEST(StatsTable, MovesOfAnyDesignStayWithinABytesHundred) {
    const auto t = table();
    auto range = [&](int cls, int& lo, int& hi) {
        lo = 0, hi = 0;
        for (int n = 8; n < 81; ++n)
            if (t[n].cls == cls && t[n].movesadd) lo = std::min(lo, t[n].moves), hi = std::max(hi, t[n].moves);
    };
    int armourlo, armourhi, mountlo, mounthi, weaponlo, weaponhi;
    range(3, armourlo, armourhi);
    range(4, mountlo, mounthi);
    range(2, weaponlo, weaponhi);
    for (int b = 0; b < 95; ++b) {
        if (!isbody(b)) continue;
        EXPECT_GE(t[b].moves + weaponlo + armourlo + mountlo, 0) << b;
        EXPECT_LE(t[b].moves + weaponhi + armourhi + mounthi, 100) << b;
    }
    // A crew replaces the body's moves and stands alone in its design.
    for (int n = 8; n < 81; ++n)
        if (!t[n].movesadd) {
            EXPECT_LE(t[n].moves, 100) << n;
        }
}

TEST(StatsTable, ItemsThatReplaceHitPointsAreCrewsBuiltWithoutMounts) {
    const auto t = table();
    for (int n = 8; n < 81; ++n) {
        if (t[n].hpadd) continue;
        EXPECT_GE(t[n].cls, 6) << n;   // a crew: the designers drop armour and mount for it
        EXPECT_NE(t[n].cls, 12) << n;  // the wizard is carried, not crewed
    }
    for (int n = 63; n <= 66; ++n) EXPECT_EQ(t[n].cls, 4) << n;
}
