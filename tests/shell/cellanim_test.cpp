// Cell animations of the map window: the slot table's layers, frame order,
// pacing, the selection badge and its colour cycle, and the forged sets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/display.h"
#include "platform/drawing.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sprite.h"
#include "platform/timer.h"
#include "shell/cellanim.h"
#include "shell/eye.h"

namespace {

// Callers need the resets first: they drop what an earlier test left in the machine, timers and
// drawing modules before the mode is set. Mode 0x101 is the 640 x 480, 256-colour VESA mode, which
// the screen coordinates below rely on. A failed ASSERT_EQ leaves this function alone, and the
// calling test still runs on.
void startdisplay() {
    machine::resetfortest();
    resettimersfortest();
    resetdisplayfortest();
    resetdrawingfortest();
    resetscreenfortest();
    resetspritesfortest();
    detectvbe(0);
    ASSERT_EQ(setvbemode(0x101), 1);
    clearpages();
    retraceoff = 1;
}

// x1 and y1 lie one past the area, so 0, 0, 10, 480 gives ten columns, 0 to 9. The rows come back
// packed without padding, which lets a test compare the result with a flat vector.
std::vector<uint8_t> screenarea(int x0, int y0, int x1, int y1) {
    std::vector<uint8_t> b(size_t((x1 - x0) * (y1 - y0)));
    grabrect(b.data(), x0, y0, x1, y1);
    return b;
}

// A set of n solid frames of w x h, frame i in colour 100 + i.
animset solidset(int n, int speed, int loop, int w = 36, int h = 36) {
    animset s;
    for (int i = 0; i < n; ++i) {
        animframe f;
        f.w = uint8_t(w), f.h = uint8_t(h);
        for (int r = 0; r < h; ++r) {
            // A row is one copy run: the opcode, the run length, that many pixels, then the end
            // mark. A 36-pixel row takes 39 bytes.
            f.data.insert(f.data.end(), {spritecopy, uint8_t(w)});
            f.data.insert(f.data.end(), size_t(w), uint8_t(100 + i));
            f.data.push_back(spriteend);
        }
        s.frames.push_back(f);
    }
    // count is stored apart from the frames vector, so it has to be set to the same n.
    s.count = uint8_t(n), s.width = uint8_t(w), s.height = uint8_t(h);
    s.speed = uint8_t(speed), s.loop = uint8_t(loop);
    return s;
}

// Sets up the display and then the animation module on a view buffer of its own. The real sets are
// loaded at that point; a test that needs known colours and frame counts swaps them afterwards
// with usesyntheticsets, before it starts a slot, since a slot refers to its set by index.
class CellAnims : public ::testing::Test {
protected:
    // 432 is the ten cells of the window, 360 pixels, with a margin of one 36-pixel cell on both
    // sides. Cell 0, 0 therefore starts at pixel 36, 36 of the buffer. The fill of 50 differs from
    // the synthetic frames, whose colours start at 100.
    std::vector<uint8_t> view = std::vector<uint8_t>(432 * 432, 50);
    void SetUp() override {
        startdisplay();
        resetviewanimsfortest();
        initviewanims(view.data());
    }
    void TearDown() override { resetviewanimsfortest(); }
    // Replaces the sets by synthetic ones: 0 bouncing of 4, 1 looping of 12.
    void usesyntheticsets() {
        animsets.clear();
        animsets.push_back(solidset(4, 1, 0));
        animsets.push_back(solidset(12, 4, 1));
    }
};

TEST_F(CellAnims, LoadsEverySetOfTheMapView) {
    // An assertion that stops the test, because the lines below index the sets without checking.
    ASSERT_EQ(animsets.size(), size_t(animsetsneeded));
    EXPECT_EQ(animsets[setpick].speed, 2);
    EXPECT_EQ(animsets[setpick].loop, 0);
    for (int s = 1; s <= 9; ++s) EXPECT_EQ(animsets[size_t(s)].speed, 4) << s;
    for (int s = setbelt0; s < setbelt0 + 3; ++s) EXPECT_EQ(animsets[size_t(s)].loop, 1) << s;
    EXPECT_EQ(animsets[setbuild].loop, 0);
    for (int i = 0; i < 30; ++i) {
        const animset& r = animsets[size_t(setrotor0 + i)];
        EXPECT_EQ(r.count, 12) << i;
        // The rotor sets come in threes, with speeds 4, 3 and 2 inside a group: i = 5 gives 4 - 5
        // % 3 = 2. The other rotor tests find a direction's first set as setrotor0 + 3 * direction
        // index.
        EXPECT_EQ(r.speed, 4 - i % 3) << i;
        EXPECT_EQ(r.loop, 1) << i;
    }
}

TEST_F(CellAnims, ForgedFramesAreCellsWithTheBadgeRowsClear) {
    for (int s = 0; s < setrotor0; ++s) {
        const animset& set = animsets[size_t(s)];
        EXPECT_GE(set.count, 2) << s;
        for (const animframe& f : set.frames) {
            ASSERT_EQ(f.w, 36) << s;
            ASSERT_EQ(f.h, 36) << s;
            // The cell starts as zeros, so a zero after the blit means that the frame puts no
            // visible colour there. Rows 29 to 34 are the ones the badge is drawn in.
            std::vector<uint8_t> cell(36 * 36, 0);
            blitsprite(f.data.data(), 36, 36, cell.data(), 0, 0, 36, 36);
            for (int y = 29; y <= 34; ++y)
                for (int x = 0; x < 36; ++x) ASSERT_EQ(cell[size_t(y * 36 + x)], 0) << "set " << s << " " << x << "," << y;
        }
    }
}

TEST_F(CellAnims, BouncingSetShowsItsEndFramesTwice) {
    usesyntheticsets();
    int slot = startcellanim(2, 3, 0);
    // The start frame is random, so it is fixed here to make the sequence predictable.
    viewanims[slot].frame = 1;
    std::vector<int> seen{viewanims[slot].frame};
    for (int i = 0; i < 8; ++i) {
        nextanimframe(slot);
        seen.push_back(viewanims[slot].frame);
    }
    // At an end the direction turns without a move, so 3 and 0 each appear twice in a row. Four
    // frames thus give a cycle of eight steps, and the ninth entry is back at 1.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3, 2, 1, 0, 0, 1}));
}

TEST_F(CellAnims, LoopingSetWrapsAndKnowsItsShownFrame) {
    usesyntheticsets();
    int slot = startcellanim(0, 0, 1);
    viewanims[slot].frame = 11;
    // The frame field holds the frame to be drawn next; prevanimframe gives the one drawn last.
    // With 12 frames, a next frame of 0 means that 11 is on the screen.
    EXPECT_EQ(prevanimframe(slot), 10);
    nextanimframe(slot);
    EXPECT_EQ(viewanims[slot].frame, 0);
    EXPECT_EQ(prevanimframe(slot), 11);
}

TEST_F(CellAnims, StartsOnARandomFrameButNeverTheLast) {
    usesyntheticsets();
    for (int i = 0; i < 200; ++i) {
        int slot = startcellanim(i % 10, (i / 10) % 10, 1);
        ASSERT_GE(viewanims[slot].frame, 0);
        ASSERT_LT(viewanims[slot].frame, 11);
        // A new slot takes its tick count from the speed of its set, 4 for synthetic set 1.
        EXPECT_EQ(viewanims[slot].ticks, 4);
        // The 200 turns visit the 100 cells twice, so the slots are emptied to give the second
        // visit the same free cell.
        clearviewanims();
    }
    // A column or row outside 0 to 9, or a set number past the end of the table, gives -1 and no
    // slot.
    EXPECT_EQ(startcellanim(10, 0, 1), -1);
    EXPECT_EQ(startcellanim(0, -1, 1), -1);
    EXPECT_EQ(startcellanim(0, 0, 99), -1);
}

TEST_F(CellAnims, RotorTakesTheFirstLayerWhicheverStartsFirst) {
    // The directions skip '5', so '6' is index 4 and '7' is index 5.
    int rotor = setrotor0 + 3 * 4;  // direction '6'
    startcellanim(4, 4, setwhite);
    startcellanim(4, 4, rotor);
    EXPECT_EQ(viewanims[44].set, rotor);
    // The second layer of a cell lies 100 slots above the first: cell 4, 4 owns slots 44 and 144.
    // The rotor must get 44 even when it comes second, which puts the other animation in 144.
    EXPECT_EQ(viewanims[144].set, setwhite);
    clearviewanims();
    startcellanim(4, 4, rotor);
    startcellanim(4, 4, setwhite);
    EXPECT_EQ(viewanims[44].set, rotor);
    EXPECT_EQ(viewanims[144].set, setwhite);
    EXPECT_TRUE(viewanims[144].active);
}

TEST_F(CellAnims, SpeedIsTicksPerFrame) {
    usesyntheticsets();
    // A looping set is used because a bouncing one repeats its end frames, and such a step would
    // not show as a change.
    int slot = startcellanim(1, 1, 1);  // speed 4
    std::vector<int> changes;
    int last = viewanims[slot].frame;
    for (int tick = 1; tick <= 12; ++tick) {
        stepviewanims();
        if (viewanims[slot].frame != last) changes.push_back(tick), last = viewanims[slot].frame;
    }
    // The first step advances the frame at once, although ticks starts at 4; after that four steps
    // pass between changes, hence 1, 1 + 4 and 5 + 4.
    EXPECT_EQ(changes, (std::vector<int>{1, 5, 9}));
}

TEST_F(CellAnims, StepPutsTheCellOnTheScreen) {
    usesyntheticsets();
    int slot = startcellanim(2, 1, 0);
    // Read before the step, because the step draws this frame and then moves the field on.
    int frame = viewanims[slot].frame;
    stepviewanims();
    // The first argument of startcellanim is the column. The window begins at 10, 10 on the
    // screen, so column 2, row 1 covers x 82 to 117 and y 46 to 81.
    auto cell = screenarea(2 * 36 + 10, 36 + 10, 2 * 36 + 46, 36 + 46);
    EXPECT_EQ(cell, std::vector<uint8_t>(36 * 36, uint8_t(100 + frame)));
}

TEST_F(CellAnims, SlidingViewDrawsIntoTheBufferAndAdvances) {
    usesyntheticsets();
    int slot = startcellanim(3, 2, 1);
    int frame = viewanims[slot].frame;
    viewanims[slot].badge = 1;
    drawviewanims();
    // Column 3, row 2 begins at pixel 144, 108 of the buffer, margin included. The badge leaves
    // this top row alone, so the frame's own colour shows.
    EXPECT_EQ(view[size_t((2 * 36 + 36) * 432 + 3 * 36 + 36)], 100 + frame);
    EXPECT_EQ(view[size_t((2 * 36 + 36 + 34) * 432 + 3 * 36 + 36)], 2);  // the badge's bar
    EXPECT_EQ(view[size_t(10 * 432 + 10)], 50);                          // the rest untouched
    // No wrap to allow for: a start never picks frame 11, so the sum is at most 11.
    EXPECT_EQ(viewanims[slot].frame, frame + 1);
}

TEST_F(CellAnims, PutCellAnimKeepsToTheWindow) {
    usesyntheticsets();
    fillarea(7, 0, 0, 640, 480);
    auto before = screenarea(300, 300, 400, 400);
    putcellanim(0, 0, 336, 100);
    putcellanim(0, 0, 100, 336);
    putcellanim(0, 0, 9, 100);
    EXPECT_EQ(screenarea(300, 300, 400, 400), before);
    // A cell at x = 9 would cover column 9, the last one of this strip.
    EXPECT_EQ(screenarea(0, 0, 10, 480), std::vector<uint8_t>(10 * 480, 7));
    // 335 is still drawn whole, down to pixel 370. Set 0, frame 2 has colour 102.
    putcellanim(0, 2, 335, 335);
    EXPECT_EQ(screenarea(335, 335, 371, 371), std::vector<uint8_t>(36 * 36, 102));
}

TEST_F(CellAnims, RotorAtTheWindowsCornerStaysInIt) {
    fillarea(7, 0, 0, 640, 480);
    startcellanim(0, 0, setrotor0 + 3 * 5);  // direction '7': up and left, off the window
    startcellanim(9, 9, setrotor0 + 3 * 2);  // direction '3': down and right
    // Both sets are the first of their group and have speed 4, so eight steps draw two frames, at
    // steps 1 and 5.
    for (int i = 0; i < 8; ++i) stepviewanims();
    // The four strips frame the window, which covers 10 to 369 both ways; the fill of 7 has to
    // survive in all of them.
    EXPECT_EQ(screenarea(0, 0, 640, 10), std::vector<uint8_t>(640 * 10, 7));
    EXPECT_EQ(screenarea(0, 0, 10, 480), std::vector<uint8_t>(10 * 480, 7));
    EXPECT_EQ(screenarea(370, 0, 640, 480), std::vector<uint8_t>(270 * 480, 7));
    EXPECT_EQ(screenarea(0, 370, 640, 480), std::vector<uint8_t>(640 * 110, 7));
}

TEST(CellBadge, TickAndBarColours) {
    std::vector<uint8_t> cell(36 * 36, 0);
    drawcellmarkbuf(0, 0, cell.data(), 36);
    auto at = [&](int x, int y) { return cell[size_t(y * 36 + x)]; };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(at(5 + i, 29), 1);
        EXPECT_EQ(at(4 + i, 30), 1);
        EXPECT_EQ(at(3 + i, 31), 1);
    }
    EXPECT_EQ(at(2, 32), 2);
    EXPECT_EQ(at(1, 33), 2);
    EXPECT_EQ(at(0, 34), 2);
    // The bar's top row is 33 pixels long. After one pixel of colour 2, the colour rises every
    // three pixels: j = 1 to 3 give 3, j = 4 gives 4, and j = 31 and 32 give 13.
    for (int j = 1; j < 33; ++j) EXPECT_EQ(at(2 + j, 32), 3 + (j - 1) / 3) << j;
    EXPECT_EQ(at(2 + 32, 32), 13);
    EXPECT_EQ(at(35, 32), 0);
    int drawn = 0;
    for (uint8_t p : cell) drawn += p != 0;
    // Nine tick pixels and three bar rows of 33; a larger count would mean stray pixels elsewhere
    // in the cell.
    EXPECT_EQ(drawn, 9 + 99);
}

TEST(CellBadge, ClippedDrawingStaysInTheBuffer) {
    std::vector<uint8_t> small(20 * 10, 0);
    drawcellmarkclip(10, -25, small.data(), 20, 10);
    int drawn = 0;
    for (uint8_t p : small) drawn += p != 0;
    // Moved up by 25, badge rows 29 to 34 land on 4 to 9. The tick fits whole with 9 pixels; the
    // bar rows start at columns 12, 11 and 10 and are cut after 19, leaving 8, 9 and 10.
    EXPECT_EQ(drawn, 9 + 8 + 9 + 10);  // rows 4-9, columns 10-19
}

TEST(CellBadge, CycleWritesOnlyTheBadgeEntriesEverySixthCall) {
    startdisplay();
    // The call count and the spot's position carry over between calls, so they must start afresh
    // for the numbers below to hold.
    resetviewanimsfortest();
    uint8_t marker[3] = {7, 8, 9};
    // Entries 0 and 13 border the cycled range of 1 to 12; the marker shows whether a write spills
    // over either end.
    writedac(0, 1, marker);
    writedac(13, 1, marker);
    for (int i = 0; i < 5; ++i) cyclemarkcolours();
    EXPECT_EQ(machine::dacentry(1).g, 0);  // nothing written yet
    cyclemarkcolours();
    EXPECT_EQ(machine::dacentry(1).g, 58);
    EXPECT_EQ(machine::dacentry(2).g, 44);
    EXPECT_EQ(machine::dacentry(3).g, 20);
    EXPECT_EQ(machine::dacentry(4).g, 1);
    EXPECT_EQ(machine::dacentry(12).r, 60);
    EXPECT_EQ(machine::dacentry(0).r, 7);
    EXPECT_EQ(machine::dacentry(13).r, 7);
    for (int i = 0; i < 6; ++i) cyclemarkcolours();
    EXPECT_EQ(machine::dacentry(2).g, 58);
    EXPECT_EQ(machine::dacentry(1).g, 44);
    // Run to the far end and back: 1-12 only, the spot turning at 12.
    for (int i = 0; i < 6 * 10; ++i) cyclemarkcolours();
    EXPECT_EQ(machine::dacentry(12).g, 58);
    EXPECT_EQ(machine::dacentry(13).r, 7);
    for (int i = 0; i < 6; ++i) cyclemarkcolours();
    // The spot turns without staying a second step at 12, unlike a bouncing set at its end frames.
    EXPECT_EQ(machine::dacentry(11).g, 58);
}

TEST(CellBadge, ClippedBadgeCallsTheCycleOnceEachTime) {
    startdisplay();
    resetviewanimsfortest();
    std::vector<uint8_t> cell(36 * 36, 0);
    for (int i = 0; i < 5; ++i) drawcellmarkclip(0, 0, cell.data(), 36, 36);
    EXPECT_EQ(machine::dacentry(1).g, 0);  // five calls only count
    drawcellmarkclip(0, 0, cell.data(), 36, 36);
    EXPECT_EQ(machine::dacentry(1).g, 58);  // the sixth runs the cycle
    EXPECT_EQ(machine::dacentry(2).g, 44);
    // The badge into a buffer with a pitch leaves the cycle alone.
    resetviewanimsfortest();
    // Entry 1 still holds 58 from the sixth call, so the palette has to be reset as well as the
    // counter.
    startdisplay();
    // Twelve calls would give two moves if this function ran the cycle.
    for (int i = 0; i < 12; ++i) drawcellmarkbuf(0, 0, cell.data(), 36);
    EXPECT_EQ(machine::dacentry(1).g, 0);
}

// ------------------------------------------------------------ damaged files

std::string tmpname(const char* leaf) { return "celltmp" + std::to_string(getpid()) + "_" + leaf; }

void writefile(const std::string& name, const std::vector<uint8_t>& b) {
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a test loads it.
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

void put32(std::vector<uint8_t>& b, uint32_t v) {
    // Lowest byte first whatever the host's order: 775 becomes 07 03 00 00.
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// An animation file of n solid frames of w x h.
std::vector<uint8_t> animfile(int n, int w, int h) {
    // The layout is 775 head bytes, the frame count, then for each frame five 32-bit values and
    // its rows. The last three values are width, height and the byte size of the rows.
    std::vector<uint8_t> b(775, 0);
    put32(b, uint32_t(n));
    for (int i = 0; i < n; ++i) {
        std::vector<uint8_t> rows;
        for (int r = 0; r < h; ++r) {
            rows.insert(rows.end(), {spritecopy, uint8_t(w)});
            rows.insert(rows.end(), size_t(w), 40);
            rows.push_back(spriteend);
        }
        put32(b, 0), put32(b, 0), put32(b, uint32_t(w)), put32(b, uint32_t(h)), put32(b, uint32_t(rows.size()));
        b.insert(b.end(), rows.begin(), rows.end());
    }
    return b;
}

TEST(AnimFiles, DamagedFilesAreRefused) {
    struct bad {
        const char* what;
        std::vector<uint8_t> data;
    };
    std::vector<uint8_t> truncated = animfile(3, 36, 36);
    truncated.erase(truncated.end() - 10, truncated.end());
    std::vector<uint8_t> badrows = animfile(2, 36, 36);
    // Past the head, the count and the first frame's 20 bytes comes the opcode at 799; offset 800
    // is its run length, while the frame still says 36.
    badrows[775 + 4 + 20 + 1] = 37;  // the first run claims 37 pixels
    std::vector<bad> cases = {{"one frame", animfile(1, 36, 36)},
                              {"wider than a cell", animfile(2, 40, 36)},
                              {"no pixels", animfile(2, 0, 36)},
                              {"truncated", truncated},
                              {"rows that do not cover the width", badrows},
                              {"only a head", std::vector<uint8_t>(700, 0)},
                              {"more frames than a slot can count", animfile(maxanimframes + 1, 4, 4)}};
    animsets.clear();
    for (const bad& c : cases) {
        std::string name = tmpname("bad.spr");
        writefile(name, c.data);
        EXPECT_FALSE(loadanimset(name.c_str(), 4, 0)) << c.what;
        std::remove(name.c_str());
    }
    EXPECT_FALSE(loadanimset("spr\\nosuch.spr", 4, 0));
    // A refused file must not leave a partly read set behind, since sets are found by their
    // position in the table.
    EXPECT_TRUE(animsets.empty());
    std::string good = tmpname("good.spr");
    // The largest count that is accepted, one below the refused case above.
    writefile(good, animfile(maxanimframes, 4, 4));
    EXPECT_TRUE(loadanimset(good.c_str(), 3, 1));
    ASSERT_EQ(animsets.size(), 1u);
    EXPECT_EQ(animsets[0].count, maxanimframes);
    // Loading appends, so without this the second file would become set 1 and the checks on set 0
    // would see the first.
    animsets.clear();
    writefile(good, animfile(2, 20, 10));
    EXPECT_TRUE(loadanimset(good.c_str(), 3, 1));
    ASSERT_EQ(animsets.size(), 1u);
    EXPECT_EQ(animsets[0].width, 20);
    EXPECT_EQ(animsets[0].speed, 3);
    std::remove(good.c_str());
    animsets.clear();
}

TEST(AnimFiles, AMissingSetEndsTheGame) {
    // The statement runs in a child process, so neither the exit nor the changed directory reaches
    // the other tests. The temporary directory is there so that the relative paths of the sets
    // lead nowhere.
    EXPECT_EXIT(
        {
            std::filesystem::current_path(std::filesystem::temp_directory_path());
            static uint8_t view[432 * 432];
            initviewanims(view);
        },
        ::testing::ExitedWithCode(1), "");
}

}  // namespace
