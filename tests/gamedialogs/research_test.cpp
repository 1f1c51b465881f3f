// The research dialog's rows and locks, and the breakthrough notice's lines.
#include <gtest/gtest.h>

#include "gamedialogs/cellinfo.h"
#include "gamedialogs/researchdlg.h"
#include "gamedialogs/researchnames.h"
#include "gamedialogs/techdlg.h"
#include "groupfixture.h"
#include "world/research.h"

// Checks how research areas map to dialog rows, how locks and shares travel between the bars and
// the player's research record, and which texts announce a breakthrough or describe a cell. The
// dialog shows areas in an order of its own, so researchrowarea and researchrowof must undo each
// other. fillresearchbars copies the record into the bars, the handler toggles locks in both, and
// readresearchbars copies the shares back. The notice tests work from the record's fresh field,
// which holds the area plus one.
TEST(ResearchDialog, RowsShowTheAreasInTheirOwnOrder) {
    const int want[7] = {0, 1, 2, 6, 5, 4, 3};
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(researchrowarea[r], want[r]);
        EXPECT_EQ(researchrowof(want[r]), r);
    }
}

TEST(ResearchDialog, LocksToggleButAFinishedAreaStaysLocked) {
    auto gs = grouptest::makegame();
    researchdlg d;
    makeresearchdlg(d);
    d.gs = gs.get();
    // No layout is loaded, so the seven bars must be made by hand before anything indexes them.
    d.base.bars.resize(7);
    research& rec = *gs->players[0].researchrecord;
    rec.levels[areaearthmagic] = 5;
    rec.finished[areaearthmagic] = 1;
    // Shares are fractions in the record and percentages in the bars: 0.4 shows as 40, and 25 is
    // read back as 0.25.
    rec.fractions[areaweapons] = 0.4f;
    fillresearchbars(d);
    EXPECT_FLOAT_EQ(d.base.bars[0].value, 40.0f);
    EXPECT_EQ(d.base.bars[3].locked, 1);
    // Row 3 is earth magic at level 5: unlocking it does nothing.
    d.base.eventkind = eventbutton, d.base.command = 4;
    EXPECT_EQ(handleresearchdlg(d, 0), 1);
    EXPECT_EQ(d.base.bars[3].locked, 1);
    EXPECT_EQ(rec.finished[areaearthmagic], 1);
    // Row 6 is scrying: locked, then unlocked.
    d.base.command = 7;
    // Commands are rows plus one: command 7 is row 6, which is area 3. The bar and the record's
    // finished flag must change together both times.
    handleresearchdlg(d, 0);
    EXPECT_EQ(d.base.bars[6].locked, 1);
    EXPECT_EQ(rec.finished[areascrying], 1);
    handleresearchdlg(d, 0);
    EXPECT_EQ(d.base.bars[6].locked, 0);
    EXPECT_EQ(rec.finished[areascrying], 0);
    // Shares go back as fractions.
    d.base.bars[5].value = 25.0f;
    readresearchbars(d);
    EXPECT_FLOAT_EQ(rec.fractions[areateleportation], 0.25f);
    // Only o, c and Esc close; a key with no command goes on.
    d.base.command = 0;
    // The event is still a button but its command is 0, so the key decides; 1 means the dialog
    // goes on.
    EXPECT_EQ(handleresearchdlg(d, 'x'), 1);
    for (uint8_t k : {uint8_t('o'), uint8_t('O'), uint8_t('c'), uint8_t('C'), uint8_t(27)}) EXPECT_EQ(handleresearchdlg(d, k), 0);
    freeresearchdlg(d);
}

TEST(BreakthroughNotice, LinesForTheFreshArea) {
    research r;
    r.fresh = 4;  // scrying
    r.levels[areascrying] = 1;
    EXPECT_EQ(techlines(r), "A maniacal scientist screams in triumph\nYour scrying magic is improved\n"
                            "Mastery: Near-sighted    (1)");
    r.fresh = 7;
    r.levels[areaearthmagic] = 4;
    EXPECT_EQ(techlines(r), "A maniacal scientist screams in triumph\nYour earth magic is more potent\n"
                            "Mastery: Adamnite Shifter(4)");
    // 8 is one past the last area (6 + 1 = 7), so there is no text.
    r.fresh = 8;
    EXPECT_EQ(techlines(r), "");
    // Names are padded to 16 characters so that the level stands in the same column: "Mesolithic"
    // has 10 and gets 6 spaces, "World Teleporter" fills the width.
    EXPECT_EQ(paddedlevelname(areaweapons, 0), "Mesolithic      (0)");
    EXPECT_EQ(paddedlevelname(areateleportation, 5), "World Teleporter(5)");
}

TEST(BreakthroughNotice, OnlyEscAndCClose) {
    techdlg t;
    maketechdlg(t);
    EXPECT_EQ(handletechdlg(t, 'x'), 5);
    for (uint8_t k : {uint8_t('c'), uint8_t('C'), uint8_t(27)}) {
        t.base.command = 0;
        EXPECT_EQ(handletechdlg(t, k), 0);
    }
}

TEST(BreakthroughNotice, NoNoticeOutsideTheSevenAreas) {
    auto gs = grouptest::makegame();
    gs->tech = makeowned<techdlg>();
    maketechdlg(*gs->tech);
    // A layout that doesn't exist turns any attempt to open the notice into a failure that can't
    // be missed.
    gs->tech->base.layoutname = "no such layout";
    gs->players[0].researchrecord->fresh = 9;
    breakthroughnotice(*gs);  // would end the game if it opened the notice
    // The value stays as it was: a skipped notice doesn't reset fresh.
    EXPECT_EQ(gs->players[0].researchrecord->fresh, 9);
}

// The last two digits name the ground: 314 and 914 are both poor bronze. From 900 up a full stop
// follows, and the metal left is added for 750 and 900 but not for 0 or 901. Bare hundreds such as
// 200 give no text.
TEST(CellInformation, NamesOfTheGround) {
    struct textcase {
        int terrain, metal;
        const char* line;
    };
    const textcase cases[] = {
        {0, 0, "Stone"},           {3, 0, "Stone"},          {1, 0, "Open"},
        {12, 0, "Medium Food"},    {314, 0, "Poor Bronze"},  {219, 0, "Rich Iron"},
        {200, 0, ""},              {300, 0, ""},             {400, 0, ""},
        {500, 0, ""},              {600, 0, ""},             {23, 0, "Hole Up"},
        {24, 0, "Hole Down"},      {25, 0, "City"},          {914, 0, "Poor Bronze. "},
        {922, 750, "Rich Mithril. 750 metal left"},          {918, 901, "Medium Iron. "},
        {916, 900, "Rich Bronze. 900 metal left"},           {99, 0, ""},
    };
    for (const textcase& c : cases) EXPECT_EQ(celltext(c.terrain, c.metal), c.line) << c.terrain;
}
