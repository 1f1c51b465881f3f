// The main screen's frame: the forged dlgs\mainv.fdg read by the main
// screen's own reader, image numbering, faults in the layout, the info
// panel's numbers.
#include "mapviewfixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/font.h"
#include "platform/gamepalette.h"
#include "platform/picture.h"
#include "shell/infopanel.h"
#include "shell/inputzones.h"
#include "shell/mainview.h"
#include "shell/mapunits.h"
#include "toolkit/buttons.h"
#include "toolkit/dialog.h"
#include "toolkit/fdgload.h"
#include "toolkit/textlabel.h"

namespace {

using mapviewtest::fixture;

// Checks the main screen's layout loading, its drawing and the panels laid over it. Tests load
// either the game's layout files or small ones built byte by byte in memory and written to disk,
// then look at the control records, the screen pixels or the text last drawn. Layouts that must be
// refused run as death tests, because the loader ends the process with a message instead of
// returning an error.
class mainview : public fixture {
protected:
    void TearDown() override {
        // The images are released through gs, so this comes before the fixture's own teardown.
        freemainimages(*gs);
        fixture::TearDown();
    }
};

TEST_F(mainview, theforgedlayoutloads) {
    loadmainview(*gs, "dlgs\\mainv.fdg");
    ASSERT_EQ(gs->mainbuttoncount, 12);
    ASSERT_EQ(gs->mainlabelcount, 4);
    std::set<int> ids;
    for (int i = 0; i < 12; ++i) ids.insert(mainbutton(*gs, i)->id);
    // Ids are not consecutive: 4, 10 and 14 are absent, so an id cannot serve as an index into the
    // buttons.
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 13, 15}));
    EXPECT_EQ(mainbutton(*gs, 0)->normalimage, 1);
    EXPECT_EQ(mainbutton(*gs, 0)->pressedimage, 2);
    EXPECT_EQ(mainlabel(*gs, 0)->backimage, 25);
    EXPECT_EQ(mainlabel(*gs, 3)->backimage, 28);
    // Image 0 is the background, 1 to 24 belong to the buttons and 25 to 28 to the labels, which
    // makes 29 at least.
    ASSERT_GE(mainviewitems.size(), 29u);
    EXPECT_EQ(mainviewitems[0].w, 640);
    EXPECT_EQ(mainviewitems[0].h, 480);
}

// Every control stays clear of the map, the minimaps, the eye, the edge
// zones and the panel area; each button is hit strictly inside.
TEST_F(mainview, controlskeepclearofthescreenareas) {
    loadmainview(*gs, "dlgs\\mainv.fdg");
    struct rect {
        int x0, y0, x1, y1;
    };
    // Corners are x0, y0, x1, y1, and a button may touch an area's edge without overlapping it.
    // The first area is the 360 by 360 map window.
    const rect keepout[] = {{10, 10, 370, 370}, {480, 7, 630, 157}, {480, 165, 630, 315}, {480, 323, 630, 473},
                            {425, 83, 480, 160}, {0, 382, 640, 480}, {0, 0, 640, 5}, {0, 0, 5, 480},
                            {635, 0, 640, 480}, {0, 475, 640, 480}};
    for (int i = 0; i < gs->mainbuttoncount; ++i) {
        const button& b = *mainbutton(*gs, i);
        for (const rect& k : keepout)
            EXPECT_TRUE(b.x2 <= k.x0 || b.x1 >= k.x1 || b.y2 <= k.y0 || b.y1 >= k.y1) << "button " << b.id;
        EXPECT_EQ(hitzone(*gs, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2), b.id);
        // The corner itself lies on the border, which does not count as a hit.
        EXPECT_NE(hitzone(*gs, b.x1, b.y1), b.id);
    }
}

TEST_F(mainview, thepanelputsthebackgroundup) {
    loadmainview(*gs, "dlgs\\mainv.fdg");
    drawmainpanel(*gs);
    std::vector<uint8_t> screen = mapviewtest::screenarea(0, 0, 640, 480);
    unpackfinitem(gs->mainviewfile, mainviewitems[0], gs->mainviewpos);
    // The map window's recess is one dark colour, left for the view.
    const uint8_t hollow = mapviewtest::screenpixel(100, 100);
    // Every ninth pixel each way is enough to find art spilling into the window, and the check
    // below at x = 2 shows that the frame around it was drawn.
    for (int y = 10; y < 370; y += 9)
        for (int x = 10; x < 370; x += 9) ASSERT_EQ(mapviewtest::screenpixel(x, y), hollow);
    EXPECT_NE(mapviewtest::screenpixel(2, 200), hollow);
    // Buttons point at the one shared picture list and hold no copy, so that list must outlive
    // them.
    EXPECT_EQ(mainbutton(*gs, 0)->set.items, &mainviewitems);
}

// A layout file built here: head, buttons with their image counts, labels,
// then a set of n pictures.
std::vector<uint8_t> smalllayout(std::vector<int> imagecounts, int labels, int pictures, int bars = 0) {
    std::vector<uint8_t> b;
    // Numbers go low byte first, whatever the machine's own order.
    auto put16 = [&](int v) {
        b.push_back(uint8_t(v & 0xFF));
        b.push_back(uint8_t((v >> 8) & 0xFF));
    };
    // Going through std::string keeps the literal's closing zero out of the file.
    for (char c : std::string("dialog")) b.push_back(uint8_t(c));
    for (int i = 0; i < 4; ++i) put16(0);
    b.push_back(1);
    put16(0);
    put16(0);
    put16(int(imagecounts.size()));
    for (size_t i = 0; i < imagecounts.size(); ++i) {
        put16(int(i) + 1);
        put16(1);
        for (int k = 0; k < 15; ++k) b.push_back(uint8_t(k < 4 ? 'A' + k : 'Z'));  // no terminator
        // Buttons are 30 wide and start 40 apart, so they never overlap: the first spans x 20 to
        // 50, the second 60 to 90.
        put16(20 + int(i) * 40), put16(20), put16(50 + int(i) * 40), put16(40);
        // This count leaves out the normal image: a button written with 2 uses three pictures, one
        // written with 1 uses two.
        b.push_back(uint8_t(imagecounts[i]));
    }
    // Only the count is written; no bar records follow it.
    put16(bars);
    put16(labels);
    for (int i = 0; i < labels; ++i) put16(100), put16(100 + i * 20);
    put16(0);
    put16(0);
    // The set: magic, palette, count, headers, data (2 x 2 pictures).
    for (char c : std::string("lastcom")) b.push_back(uint8_t(c));
    b.insert(b.end(), 768, 0);
    auto put32 = [&](int v) { put16(v & 0xFFFF), put16((v >> 16) & 0xFFFF); };
    put32(pictures);
    // Picture data starts after the set's head and one 24-byte header per picture, counted from
    // the start of the set and not of the file. With 8 pictures that is finheadsize + 192, and
    // picture 3 lies 12 bytes further on.
    const int headers = finheadsize + pictures * 24;
    for (int i = 0; i < pictures; ++i) {
        put32(0), put32(0), put32(2), put32(2), put32(headers + i * 4), put32(4);
    }
    for (int i = 0; i < pictures; ++i) b.insert(b.end(), {0xFF, 1, 2, 3});
    return b;
}

std::string writetemp(const std::vector<uint8_t>& bytes, const char* name) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before a test loads the file.
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return name;
}

TEST_F(mainview, imagesarenumberedinfileorder) {
    // Eight pictures fit exactly: the background, three for the first button, two for the second
    // and one for each of the two labels.
    writetemp(smalllayout({2, 1}, 2, 8), "mvtest1.fdg");
    loadmainview(*gs, "mvtest1.fdg");
    ASSERT_EQ(gs->mainbuttoncount, 2);
    const button& a = *mainbutton(*gs, 0);
    const button& b = *mainbutton(*gs, 1);
    EXPECT_EQ(a.normalimage, 1);
    EXPECT_EQ(a.pressedimage, 2);
    EXPECT_EQ(a.offimage, 3);
    EXPECT_EQ(b.normalimage, 4);
    EXPECT_EQ(b.pressedimage, 5);
    EXPECT_EQ(mainlabel(*gs, 0)->backimage, 6);
    EXPECT_EQ(mainlabel(*gs, 1)->backimage, 7);
    // The 15-byte name is ended.
    EXPECT_EQ(a.label, "ABCDZZZZZZZZZZZ");
    std::remove("mvtest1.fdg");
}

using mainviewdeath = mainview;

// The game's messages go to standard output; death tests read the error stream.
void tostderr() {
    // Flushing first sends text already buffered to the old output, so it cannot mix with the
    // message to be matched. The death tests call this inside their statement, so only the child
    // process is redirected.
    std::fflush(stdout);
    dup2(2, 1);
}

TEST_F(mainviewdeath, oneimageshortends) {
    writetemp(smalllayout({2, 1}, 2, 7), "mvtest2.fdg");  // 8 images needed with the background
    EXPECT_EXIT((tostderr(), loadmainview(*gs, "mvtest2.fdg")), ::testing::ExitedWithCode(1), "not enough control images");
    std::remove("mvtest2.fdg");
}

TEST_F(mainviewdeath, recordsthemainscreendoesnottakeend) {
    // Four pictures are more than the three this layout uses, so the bar count is what must end
    // the load.
    writetemp(smalllayout({1}, 0, 4, 1), "mvtest3.fdg");
    EXPECT_EXIT((tostderr(), loadmainview(*gs, "mvtest3.fdg")), ::testing::ExitedWithCode(1), "mvtest3.fdg");
    std::remove("mvtest3.fdg");
}

TEST_F(mainviewdeath, truncatedlayoutends) {
    std::vector<uint8_t> b = smalllayout({1, 1}, 1, 6);
    // The head takes 21 bytes, and the first button's id, next word and name take 19 more, so the
    // file stops just before that button's coordinates.
    b.resize(40);
    writetemp(b, "mvtest4.fdg");
    EXPECT_EXIT((tostderr(), loadmainview(*gs, "mvtest4.fdg")), ::testing::ExitedWithCode(1), "mvtest4.fdg");
    std::remove("mvtest4.fdg");
}

TEST_F(mainviewdeath, missinglayoutends) {
    EXPECT_EXIT((tostderr(), loadmainview(*gs, "dlgs\\nosuch.fdg")), ::testing::ExitedWithCode(1), "Error opening");
}

TEST(infopanel, boundworkforcepercent) {
    // The argument is the free share of the workforce and the result the bound share: 100 - 25.5
    // is 74.5, shown as 74.
    EXPECT_EQ(boundpercent(0.255f), 74);
    EXPECT_EQ(boundpercent(1.0f), 0);
    EXPECT_EQ(boundpercent(0.0f), 100);
}

TEST_F(mainview, infopanellayoutloadswithfivelabels) {
    dialog d;
    makedialog(d);
    initdialog(d, "dlgs\\maininf.fdg", &mouse);
    loadfdg(d);
    EXPECT_EQ(d.labels.size(), 5u);
    EXPECT_TRUE(d.buttons.empty());
    EXPECT_LT(d.width, 640);
    EXPECT_LT(d.height, 480);
    // The panel must end above row 382, where the bottom panel area begins.
    EXPECT_TRUE(d.y + d.height <= 382);
    // Six digits of font 2 fit each field.
    loadfnts();
    pickfont(2);
    for (const textlabel& l : d.labels) {
        const finitem back = d.items[size_t(l.backimage)];
        // After loading, label positions are screen coordinates while picture positions are still
        // relative to the dialog, so d.x is added on one side only.
        EXPECT_LE(l.x1 + measuretext("999999"), d.x + back.x + back.w);
    }
    // The picked font is shared state that outlives this dialog, so font 1 is put back.
    pickfont(1);
    closedialog(d);
}

TEST_F(mainview, viewchoicelayouthasfivebuttons) {
    dialog d;
    makedialog(d);
    initdialog(d, "dlgs\\viewd.fdg", &mouse);
    loadfdg(d);
    ASSERT_EQ(d.buttons.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d.buttons[size_t(i)].id, i + 1);
    EXPECT_TRUE(d.labels.empty());
    // The dialog has to lie wholly within the map window, 10 to 370 each way.
    EXPECT_TRUE(d.x >= 10 && d.y >= 10 && d.x + d.width <= 370 && d.y + d.height <= 370);
    closedialog(d);
}

TEST_F(mainview, infopanelwritesstocksandleavesturnwithapanelopen) {
    loadmainview(*gs, "dlgs\\mainv.fdg");
    drawmainpanel(*gs);
    loadfnts();
    infopanel p;
    makeinfopanel(p);
    initinfopanel(p, "dlgs\\maininf.fdg", &mouse, gs.get());
    loadfdg(p.base);
    showdialog(p.base);
    gs->players[0].bronze = 123456;
    gs->turn = 17;
    gs->orderpanelshown = 1;
    drawinfopanel(p);
    EXPECT_EQ(p.base.labels[0].textcolour, infotextcolour);
    // Each number written replaces the one before in p.text, so the text left there tells how far
    // the drawing went. With an order panel shown it ends at food; without one it goes on to the
    // mines' share.
    EXPECT_EQ(std::string(p.text), "250");  // food, the last written
    gs->orderpanelshown = 0;
    drawinfopanel(p);
    EXPECT_EQ(std::string(p.text), "0");  // mines' share, the last written
    closedialog(p.base);
}

// A picture of the whole main screen with the forged art, for the eye.
TEST_F(mainview, shotofthemainscreen) {
    loadmapsprites();
    loadfiguresprites();
    loadweaponoffsets();
    initviewanims(gs->viewbuf.get());
    loadmainview(*gs, "dlgs\\mainv.fdg");
    drawmainpanel(*gs);
    gs->curplayer = 0;
    unitgroup* g = creategroup(*gs, 0, 6, 6, designword(2, 8, 0, 0), 1);
    (void)g;
    // A new group belongs to the current player, so the player is switched for the second group
    // and then set back, and the screen is drawn as player 0 sees it.
    gs->curplayer = 1;
    creategroup(*gs, 0, 5, 8, designword(5, 9, 0, 0), 1);
    gs->curplayer = 0;
    loadfnts();
    infopanel info;
    makeinfopanel(info);
    initinfopanel(info, "dlgs\\maininf.fdg", &mouse, gs.get());
    loadfdg(info.base);
    showdialog(info.base);
    gs->labourleft = 0.8f;
    drawinfopanel(info);
    view(1, 1);
    drawlevelmaps(*gs);
    drawminimap(*gs);
    // Terrain goes first because the units are drawn over it in the same buffer.
    drawterrain(*gs);
    drawunits(*gs);
    const char* dir = std::getenv("KELVORIN_SHOTS");
    setgamepalette();
    // Without KELVORIN_SHOTS no picture is written, but all the drawing above still runs; the test
    // compares no pixels.
    if (dir) machine::writepagepng(pageorigin, std::string(dir) + "/mainscreen.png");
    closedialog(info.base);
    exitviewanims();
    freefiguresprites();
    freemapsprites();
    SUCCEED();
}

}  // namespace
