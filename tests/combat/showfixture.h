// The machine, the forged data and the battle screen for tests of shown
// battles: the display mode, the clock, the keyboard, the mouse, the fonts,
// the figures and the card, with the battle's real show in place.
#pragma once

#include <gtest/gtest.h>

#include "combat/battle.h"
#include "combat/battlehooks.h"
#include "combat/battlescreen.h"
#include "combat/battleshow.h"
#include "combat/showeffects.h"
#include "platform/font.h"
#include "platform/gamepalette.h"
#include "platform/mousestate.h"
#include "platform/unitfigure.h"
#include "platform/videofixture.h"

struct showfixture : ::testing::Test {
    battle b;
    mousestate mouse;
    void SetUp() override
    {
        videotest::startupwithkeyboard();
        loadfnts();
        loadfiguresprites();
        loadweaponoffsets();
        setgamepalette();
        ASSERT_EQ(startmouse(), 1);
        machine::mouseevent(630, 470, 0);
        trackmouse();
        makebattle(b);
        initbattle(b, "dlgs\\combatc.fdg", &mouse);
        battleseams = battlehooks{};
        installbattleplatform();
        installbattleshow();
        showfx = realshowfx;
    }
    void TearDown() override
    {
        battleseams = battlehooks{};
        showfx = realshowfx;
        freebattle(b);
        freefiguresprites();
        stopmouse();
        resetmousefortest();
        videotest::stopkeyboard();
    }
    std::vector<uint8_t> area(int x, int y, int w, int h) const
    {
        std::vector<uint8_t> px(size_t(w * h));
        grabrect(px.data(), x, y, x + w, y + h);
        return px;
    }
};
