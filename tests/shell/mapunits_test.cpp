// Which figure a cell shows, the selected group's path signs, the backdrop
// of a stepping figure, and the spell and city pictures.
#include "mapviewfixture.h"

#include "shell/mappaths.h"
#include "shell/mappictures.h"
#include "shell/mapunits.h"
#include "shell/moveanim.h"

namespace {

using mapviewtest::fixture;

// Tests the choice and drawing of figures on the map, and the cell arithmetic for paths, steps and
// cut-out pictures. Item values are set by hand so that strengths can be added up on paper, and
// groups are placed for a chosen player. Some tests only question the rules, while others draw
// into the view buffer and compare pixels; those that compare drawn figures need the sprites,
// which the derived class loads and frees.
class units : public fixture {
protected:
    // Item n gets attack a, battle value 3 b and defence d.
    void setitem(int n, int a, int b, int d, int cls = 2) {
        itemstat& s = gs->itemtable[n];
        s.attack = int16_t(a), s.rangedattack = int16_t(b), s.defence = int16_t(d), s.itemclass = int16_t(cls);
    }
    unitgroup* groupat(int p, int row, int col, int body, int i1, int i2 = 0, int i3 = 0) {
        // creategroup gives the group to the current player, so that player is swapped in for the
        // call and restored afterwards.
        int16_t saved = gs->curplayer;
        gs->curplayer = int16_t(p);
        unitgroup* g = creategroup(*gs, 0, row, col, designword(body, i1, i2, i3), 1);
        gs->curplayer = saved;
        return g;
    }
};

TEST_F(units, strengthsumsthebodyandslots) {
    setitem(2, 10, 1, 5);
    setitem(8, 7, 2, 100);
    setitem(30, 100, 100, 4);
    setitem(50, 3, 1, 2);
    // Item 30's two 100s and item 8's defence of 100 are decoys: counting any of them would push
    // the sum far past 35.
    unitgroup* g = groupat(1, 3, 3, 2, 8, 30, 50);
    // body 10+1+5, item1 7+2, item2 defence 4, item3 3+1+2.
    EXPECT_EQ(groupstrength(*gs, *g, 0), 16 + 9 + 4 + 6);
}

TEST_F(units, awizardsstrengthcomesfrommagic) {
    // Class 12 makes the group a wizard's: the 50s are ignored, and the level passed in, 3, gives
    // 13.
    setitem(20, 50, 50, 50, 12);
    unitgroup* g = groupat(1, 3, 3, 2, 20);
    EXPECT_EQ(groupstrength(*gs, *g, 3), 13);
    gs->players[1].researchrecord->levels[areamonsters] = 3;
    EXPECT_EQ(magiclevelof(*gs, 1), 3);
}

TEST_F(units, atieisbrokenbythehigherslotoneitem) {
    setitem(2, 10, 0, 0);
    setitem(5, 20, 0, 0);
    setitem(8, 20, 0, 0);
    unitgroup* a = groupat(1, 3, 3, 2, 8);
    unitgroup* b = groupat(1, 3, 3, 2, 5);  // newest first in the cell's list
    EXPECT_EQ(groupstrength(*gs, *a, 0), groupstrength(*gs, *b, 0));
    // Both groups come to 30. The one holding item 8 wins over item 5 although it stands later in
    // the list, so list order does not decide.
    EXPECT_EQ(strongestgroup(*gs, gs->map[0][3][3], 0), a);
}

TEST_F(units, invisiblegroupsshowonlytotheirowner) {
    setitem(2, 10, 0, 0);
    unitgroup* g = groupat(1, 3, 3, 2, 0);
    g->visibility = 'i';
    EXPECT_EQ(strongestgroup(*gs, gs->map[0][3][3], 0), nullptr);
    EXPECT_EQ(strongestgroup(*gs, gs->map[0][3][3], 1), g);
    // Looking at the cell as either player must not reveal the group for good.
    EXPECT_EQ(g->visibility, 'i');
}

TEST_F(units, groupsofnostrengthstillshow) {
    // With a total of 0, a search that only accepts more than 0 would leave the cell looking
    // empty.
    for (int i = 0; i < itemcount; ++i) setitem(i, 0, 0, 0);
    unitgroup* g = groupat(1, 3, 3, 2, 0);
    EXPECT_EQ(strongestgroup(*gs, gs->map[0][3][3], 0), g);
}

class figures : public units {
protected:
    void SetUp() override {
        units::SetUp();
        loadfiguresprites();
        loadweaponoffsets();
    }
    void TearDown() override {
        // The selection is a plain pointer to a group, so it is cleared before the fixture is
        // taken down.
        gs->selgroup = nullptr;
        freefiguresprites();
        units::TearDown();
    }
    std::vector<uint8_t> cellpixels(int col, int row) {
        std::vector<uint8_t> b;
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 36; ++x) b.push_back(gs->viewbuf[size_t(buffery(*gs, row) + y) * viewbufsize + size_t(bufferx(*gs, col) + x)]);
        return b;
    }
    std::vector<uint8_t> drawn(int col, int row) {
        // Repainting the ground first wipes the figures of an earlier call, so two results differ
        // only by what changed in between.
        drawterrain(*gs);
        drawunits(*gs);
        return cellpixels(col, row);
    }
};

TEST_F(figures, aremembercellshowsnounits) {
    view(40, 40);
    std::vector<uint8_t> empty = drawn(45, 45);  // 'm' for player 0
    groupat(1, 45, 45, 2, 8);
    EXPECT_EQ(drawn(45, 45), empty);
    gs->curplayer = 1;  // who sees it now
    EXPECT_NE(drawn(45, 45), empty);
}

TEST_F(figures, theselectedgroupisdrawnaloneandbadged) {
    view(0, 0);
    std::vector<uint8_t> bare = drawn(3, 3);
    unitgroup* a = groupat(0, 3, 3, 2, 8);
    std::vector<uint8_t> one = drawn(3, 3);
    EXPECT_NE(one, bare);
    groupat(0, 3, 3, 3, 9);  // newer: first in the list
    mapcell& cell = gs->map[0][3][3];
    // The newer group heads the list, so the next node is the older one. The cursor only borrows
    // that node; the list keeps owning it.
    cell.listcursor = cell.grouplist->next.get();
    ASSERT_EQ(cell.listcursor->group, a);
    gs->selgroup = a;
    EXPECT_EQ(drawn(3, 3), one);
    EXPECT_EQ(viewanims[3 * 10 + 3].badge, 1);
}

TEST_F(units, rotorsets) {
    // Each direction has three sets from 14 up, in the order 1 2 3 4 6 7 8 9 d u, with 5 left out.
    // So '6' is fifth: 14 + 4 * 3, plus 1 for the phase, is 27. An unknown direction with phase -1
    // falls back to 14.
    EXPECT_EQ(rotorset('1', 0), 14);
    EXPECT_EQ(rotorset('4', 2), 14 + 9 + 2);
    EXPECT_EQ(rotorset('6', 1), 14 + 12 + 1);
    EXPECT_EQ(rotorset('9', 0), 14 + 21);
    EXPECT_EQ(rotorset('d', 0), 38);
    EXPECT_EQ(rotorset('u', 1), 42);
    EXPECT_EQ(rotorset('?', -1), 14);
}

TEST_F(units, pathsignsstandinthecellsthestepsleave) {
    view(0, 0);
    unitgroup* g = groupat(0, 2, 2, 2, 8);
    setorders(*g, "x66", 3);
    gs->selgroup = g;
    std::fill(gs->viewbuf.get(), gs->viewbuf.get() + viewbufsize * viewbufsize, uint8_t(3));
    drawpath(*gs);
    auto at = [&](int col, int row) {
        // The buffer keeps a spare cell to the left and above the window, hence the extra 36; the
        // 2 lands just inside the cell's corner.
        return gs->viewbuf[size_t(row * 36 + 36 + 2) * viewbufsize + size_t(col * 36 + 36 + 2)];
    };
    // The 'x' leaves no sign of its own. The two steps right start from columns 2 and 3, and
    // column 4, where the group arrives, stays bare.
    EXPECT_EQ(at(2, 2), 106);
    EXPECT_EQ(at(3, 2), 106);
    EXPECT_EQ(at(4, 2), 3);
    gs->hidepath = 1;
    std::fill(gs->viewbuf.get(), gs->viewbuf.get() + viewbufsize * viewbufsize, uint8_t(3));
    drawpath(*gs);
    EXPECT_EQ(at(2, 2), 3);
    gs->selgroup = nullptr;
}

TEST_F(units, stepsbykeypad) {
    int l = 2, r = 10, c = 10;
    // Directions follow the keypad: 1 is down and left, 9 up and right, so the two cancel out. 'u'
    // lowers the level number, and 's' moves nothing.
    stepby('1', l, r, c);
    EXPECT_EQ(c, 9);
    EXPECT_EQ(r, 11);
    stepby('9', l, r, c);
    stepby('u', l, r, c);
    EXPECT_EQ(l, 1);
    stepby('s', l, r, c);
    EXPECT_EQ(c, 10);
    EXPECT_EQ(r, 10);
}

TEST_F(units, backdropcuttothemapandbuffer) {
    view(0, 0);
    backdroprect b;
    // The backdrop is both cells of the step with one cell around them. From (0,0) to (-1,1) that
    // is columns -2 to 1 and rows -1 to 2, of which the map keeps 2 by 3.
    ASSERT_TRUE(stepbackdrop(*gs, 0, 0, '1', b, true));
    EXPECT_EQ(b.col, 0);
    EXPECT_EQ(b.row, 0);
    EXPECT_EQ(b.width, 2);
    EXPECT_EQ(b.height, 3);
    ASSERT_TRUE(stepbackdrop(*gs, 5, 5, '9', b, true));
    EXPECT_EQ(b.col, 4);
    EXPECT_EQ(b.row, 3);
    EXPECT_EQ(b.width, 4);
    EXPECT_EQ(b.height, 4);
    // Cells the buffer does not hold are cut away.
    ASSERT_TRUE(stepbackdrop(*gs, 10, 5, '3', b, true));
    EXPECT_EQ(b.width, 2);
    // A code that is no direction gives no backdrop.
    EXPECT_FALSE(stepbackdrop(*gs, 5, 5, 'x', b, true));
}

TEST_F(units, steppingfigures) {
    stepfigure d = figureforstep(2, 42, 30, 50, '6');
    EXPECT_EQ(d.body, 200);
    // The 12 is the same offset as in the rotor sets: '6' is the fifth direction, with three
    // pictures for each one before it.
    EXPECT_EQ(d.item1, 300 + 1 + 12);
    stepfigure c = figureforstep(2, 38, 30, 50, '6');
    EXPECT_EQ(c.body, 200);
    EXPECT_EQ(c.item1, 38);
    EXPECT_EQ(c.flags, 0x10000000u);
    stepfigure u = figureforstep(2, 8, 0, 50, '6');
    EXPECT_EQ(u.body, 2);
    EXPECT_EQ(u.item2, 200);
    EXPECT_EQ(u.item3, 50);
}

TEST_F(units, regioncuttothewindow) {
    view(10, 10);
    int w = 3, h = 3, c = 9, r = 10;
    // Size and corner are passed by reference and come back cut: column 9 lies left of the window,
    // so 3 wide from 9 becomes 2 wide from 10.
    auto pic = drawregion(*gs, 10, 11, w, h, c, r, 0);
    ASSERT_TRUE(pic);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(c, 10);
    EXPECT_EQ(size_t(w) * size_t(h) * 1944, size_t(11664));
    int w2 = 3, h2 = 3, c2 = 40, r2 = 40;
    // A region wholly outside the window gives no picture.
    EXPECT_FALSE(drawregion(*gs, 0, 0, w2, h2, c2, r2, 0));
}

TEST_F(units, modetwoleavesthespecialcellstileout) {
    view(5, 5);
    int w = 3, h = 3, c = 9, r = 9;
    auto plain = drawregion(*gs, 10, 10, w, h, c, r, 0);
    // The first call may have changed these, so they are set again before the second.
    w = 3, h = 3, c = 9, r = 9;
    auto special = drawregion(*gs, 10, 10, w, h, c, r, 2);
    ASSERT_TRUE(plain && special);
    // The pixel lies 10 in from the corner of the region's middle cell, map cell (10,10), in a
    // picture w * 36 pixels wide.
    const size_t at = size_t(36 + 10) * size_t(w * 36) + size_t(36 + 10);
    EXPECT_EQ(plain[at], 20);                      // farmland tile 0
    EXPECT_EQ(special[at], 60 + floorat(10, 10));  // only the floor
}

TEST_F(units, spellareacuttothewindow) {
    view(10, 10);
    std::vector<uint8_t> pic(252 * 252);
    drawspellarea(*gs, pic.data(), 252, 1, 10, 14);
    // One cell around column 10, row 14 covers columns 9 to 11, cut to two (72 pixels), and rows
    // 13 to 15 in full (108). The corner is at screen x 10, the window's edge, and y 10 plus three
    // cells.
    EXPECT_EQ(gs->spellarea[0], 72);
    EXPECT_EQ(gs->spellarea[1], 108);
    EXPECT_EQ(gs->spellarea[2], 10);
    EXPECT_EQ(gs->spellarea[3], 3 * 36 + 10);
}

}  // namespace
