// The CD panel headless, over the forged dlgs\cdpl.fdg and the emulated
// drive: the layout's controls and images, its texts for each state of the
// drive, the buttons (held back and forward repeat, the knob follows the
// pointer), the play modes, and a panel without a drive that only Esc
// closes. Texts are read off the screen through a marker font: each
// character leaves one pixel of colour 0 at its cell's corner. With
// KELVORIN_TOOLKIT_SHOTS set to a folder the panel is written there as PNG.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/cdaudio.h"
#include "platform/fastrandom.h"
#include "platform/keyboard.h"
#include "platform/machine/audio.h"
#include "platform/machine/cddrive.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/soundfixture.h"
#include "toolkit/cdpanel.h"
#include "toolkit/fdgload.h"
#include "toolkit/music.h"
#include "toolkit/runloop.h"
#include "toolkitfixture.h"

using namespace soundfixture;

namespace {

// Without the variable, or with an empty one, this does nothing, so a test's result does not
// depend on shots being taken.
void shot(const char* name) {
    const char* dir = std::getenv("KELVORIN_TOOLKIT_SHOTS");
    if (!dir || !*dir) return;
    machine::writeshownpng(std::string(dir) + "/" + name + ".png");
}

class cdpaneltest : public ::testing::Test {
protected:
    tempdir dir{"cdpanel"};
    // The panel is the program's one global object, not a fresh one for each test, which is why
    // TearDown closes it and the reset calls surround each test.
    cdpanel& p = cdplayer;
    mousestate mouse;

    void SetUp() override {
        videotest::startup();
        machine::audioreset();
        resetcdaudiofortest();
        resetmusicfortest();
        resetkeyboardfortest();
        installkeyboard();
        fastseed = 0x1234;
        // The panel needs two timers: one of 70 ticks paces the regular look at the drive, one of
        // 2 ticks paces the repeat of a held button. Tests that wait for that look run more than
        // 70 passes.
        cdtimer = newtimer(70);
        p.repeattimer = newtimer(2);
        ASSERT_EQ(startmouse(), 1);
        tktest::markerfont();
        away();
        // The game's palette, which the layout carries, for the shots.
        dialog probe;
        // A second dialog loads the same layout just for its colours. They are copied out before
        // it closes, because the label test later judges brightness from them.
        initdialog(probe, "dlgs\\cdpl.fdg", nullptr);
        probe.wantpalette = 1;
        ASSERT_EQ(tryloadfdg(probe).result, fdgresult::ok);
        palette = probe.palette;
        writedac(0, 256, palette.data());
        closedialog(probe);
    }
    void TearDown() override {
        closedialog(p);
        resetmusicfortest();
        stopmouse();
        resetmousefortest();
        removekeyboard();
        resetkeyboardfortest();
        machine::audioreset();
    }

    // Audio tracks 2, 3, ... of the given seconds.
    void disc(const std::vector<int>& seconds) {
        dir.write("disc/intro.wav", wav(100));
        for (size_t i = 0; i < seconds.size(); ++i) {
            char name[32];
            // The first entry becomes track 2, since track 1 of the disc is data: disc({5, 5})
            // gives audio tracks 2 and 3.
            std::snprintf(name, sizeof name, "disc/track%02d.wav", int(i) + 2);
            dir.write(name, wav(11025 * seconds[i], 140));
        }
        machine::cdconfigure((dir.path / "disc").string());
    }
    // Start-up's set-up of the panel and the drive.
    void setup() { initcdpanel(p, "dlgs\\cdpl.fdg", &mouse); }
    // The panel loaded, shown and made ready, as Tab opens it.
    void open() {
        // The order matters: readycdpanel works on the controls that opendialog has loaded. Tests
        // that look at the bare layout call opendialog alone.
        opendialog(p);
        readycdpanel(p);
        cdpanelopen = 1;
    }
    // One timer tick and one turn of the panel's loop. The result 1 means that the panel stays
    // open, so a pass that closed it would fail here.
    void pass() {
        ticks(1);
        ASSERT_EQ(cdpanelpass(p), 1);
    }
    // The pointer and the left button, as the driver reports them.
    void pointer(int x, int y, bool left) {
        machine::mouseevent(x, y, left ? 1 : 0);
    }
    // trackmouse takes the move in at once, so the pointer is off the panel before anything is
    // drawn.
    void away() { pointer(630, 470, false), trackmouse(); }
    const button& buttonid(int id) {
        for (const button& b : p.buttons)
            if (b.id == id) return b;
        static button none;
        // A missing id is recorded as a failure, and an empty button is returned so that the
        // caller still has a valid reference.
        ADD_FAILURE() << "no button " << id;
        return none;
    }
    int midx(int id) { return (buttonid(id).x1 + buttonid(id).x2) / 2; }
    int midy(int id) { return (buttonid(id).y1 + buttonid(id).y2) / 2; }
    // A click is a press and a release at the button's centre, each seen by its own pass, so it
    // also lets two ticks go by.
    void click(int id) {
        pointer(midx(id), midy(id), true);
        pass();
        pointer(midx(id), midy(id), false);
        pass();
    }
    // Hands the event straight to the panel, without pointer or timer. No tick passes, which lets
    // tests compare head positions closely.
    void command(int id) {
        p.eventkind = eventbutton;
        p.command = id;
        handlecdpanel(p);
    }

    // What a label shows: '#' for a character, '.' for a space, up to the
    // last character.
    std::string shown(int label) {
        // The cursor is hidden while pixels are read, since its own pixels could pass for
        // character marks or cover them.
        cursoroff();
        const textlabel& l = p.labels[size_t(label)];
        std::string s;
        const finitem& back = p.items[size_t(l.backimage)];
        // Character cells are 10 pixels wide. The label's position is already on the screen, while
        // its background image is placed relative to the panel, hence p.x.
        for (int x = l.x1; x < p.x + back.x + back.w; x += 10) s += tktest::at(x, l.y1) == 0 ? '#' : '.';
        cursoron();
        // For a blank label find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // string is erased.
        s.erase(s.find_last_not_of('.') + 1);
        return s;
    }
    // Puts an expected text in the form that shown() reads: "track 1" becomes "#####.#". "track 3"
    // gives the same marks, so the number itself is checked through currenttrack.
    static std::string text(const char* t) {
        std::string s;
        for (const char* c = t; *c; ++c) s += *c == ' ' ? '.' : '#';
        s.erase(s.find_last_not_of('.') + 1);
        return s;
    }
    std::vector<uint8_t> grab(const button& b) {
        cursoroff();
        std::vector<uint8_t> v(size_t(b.x2 - b.x1) * size_t(b.y2 - b.y1));
        grabrect(v.data(), b.x1, b.y1, b.x2, b.y2);
        cursoron();
        return v;
    }
    std::vector<uint8_t> palette;
};

TEST_F(cdpaneltest, thelayoutholdstencontrolsandfourlabels) {
    disc({1});
    setup();
    opendialog(p);
    ASSERT_EQ(p.buttons.size(), 10u);
    ASSERT_EQ(p.labels.size(), 4u);
    EXPECT_EQ(p.items.size(), 34u);
    EXPECT_EQ(p.bgimage, 0);
    for (int i = 0; i < 10; ++i) {
        const button& b = p.buttons[size_t(i)];
        EXPECT_EQ(b.id, i + 1);
        EXPECT_EQ(b.imagecount, i < 9 ? 2 : 1) << b.id;
        // Image 0 is the background and each button's images start three further on: button 1 at
        // 1, button 10 at 28. With 28 and 29 for the knob and 30 to 33 for the labels, that makes
        // 34.
        EXPECT_EQ(b.normalimage, 1 + 3 * i) << b.id;
    }
    EXPECT_EQ(p.buttons[9].pressedimage, 29);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.labels[size_t(i)].backimage, 30 + i);
}

TEST_F(cdpaneltest, theknobsimagescovereveryrowthecapreaches) {
    disc({1});
    setup();
    opendialog(p);
    const button& k = p.buttons[9];
    // Loading has moved the buttons to screen positions, while the images stay relative to the
    // panel; taking p.y off makes the two comparable.
    int ky1 = k.y1 - p.y, ky2 = k.y2 - p.y;  // as the file gives them
    EXPECT_GE(ky1, 10);
    // The knob's band starts 5 rows below the button's top here, where just opendialog has run.
    // The volume test goes through open() and uses y1 itself as the band's top.
    EXPECT_TRUE(knobtravelok(k.y1 + 5, k.y2));
    const finitem& track = p.items[size_t(k.normalimage)];
    const finitem& cap = p.items[size_t(k.pressedimage)];
    EXPECT_EQ(cap.y, 0);
    EXPECT_EQ(cap.h, 16);
    EXPECT_EQ(cap.x, track.x);
    EXPECT_EQ(track.y, ky1 - 10);
    EXPECT_EQ(track.h, ky2 - ky1 + 10);
    EXPECT_GE(track.x, k.x1 - p.x - 1);
    // The cap at full and at no volume stays on the track.
    EXPECT_EQ(knobcaprow(255, k.y1 + 5, k.y2), p.y + track.y);
    // The row is that of the cap's top, and the cap is 16 rows high, so at no volume its lower
    // edge meets the end of the track.
    EXPECT_EQ(knobcaprow(0, k.y1 + 5, k.y2) + 16, p.y + track.y + track.h);
}

TEST_F(cdpaneltest, thelabelsbackgroundsarelightforblacktext) {
    disc({1});
    setup();
    opendialog(p);
    cursoroff();
    for (const textlabel& l : p.labels) {
        const finitem& im = p.items[size_t(l.backimage)];
        long sum = 0, n = 0;
        for (int y = 0; y < im.h; ++y)
            for (int x = 0; x < im.w; ++x) {
                uint8_t c = tktest::at(p.x + im.x + x, p.y + im.y + y);
                // Each component goes up to 63, so a pixel's sum is at most 189, and the limit of
                // 120 asks for an average of about 40 a component.
                sum += palette[3u * c] + palette[3u * c + 1] + palette[3u * c + 2];
                ++n;
            }
        EXPECT_GT(sum / n, 120) << "label at " << l.x1 << "," << l.y1;  // of 189
        EXPECT_GE(l.x1, p.x + im.x);
        EXPECT_LE(l.y1 + 13, p.y + im.y + im.h);
    }
    cursoron();
}

TEST_F(cdpaneltest, withoutadriveitsaysnocdromandonlyescclosesit) {
    machine::cdconfigure("");
    setup();
    opendialog(p);
    int x = 0, y = 0;
    for (const button& b : p.buttons)
        if (b.id == cdbtnplay) x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
    // The script is set first because runcdpanel does not return until the panel closes. Letter,
    // Enter and click come before the wait, so the 30 ticks checked below show that none of them
    // closed it.
    machine::setscript("key a\nkey enter\nclick " + std::to_string(x) + " " + std::to_string(y) +
                       "\nwait 30\nkey esc\n");
    uint64_t before = machine::tickcount();
    runcdpanel(p);
    EXPECT_GE(machine::tickcount() - before, 30u);
    EXPECT_EQ(shown(3), text("No CD-ROM"));
    EXPECT_EQ(shown(2), "");
    shot("cdpanel_nocdrom");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(p.buttonon[i], 0);
    // Buttons 1-9 show their off images; the knob keeps its look.
    for (int i = 0; i < 9; ++i) {
        button& b = p.buttons[size_t(i)];
        std::vector<uint8_t> seen = grab(b);
        // Drawing the normal look must change the pixels and drawing the off look must bring them
        // back; together this shows that the button was off and that its two looks differ.
        drawbutton(b);
        EXPECT_NE(grab(b), seen) << b.id;
        drawbuttonoff(b);
        EXPECT_EQ(grab(b), seen) << b.id;
    }
    EXPECT_FALSE(machine::cdplaying());
}

TEST_F(cdpaneltest, stoppeditshowsthefirsttrackandnotime) {
    disc({5, 5});
    setup();
    open();
    EXPECT_EQ(p.cdstate, cdsstopped);
    EXPECT_EQ(p.currenttrack, 1);
    EXPECT_EQ(shown(2), text("track 1"));
    EXPECT_EQ(shown(0), text("00:00"));
    EXPECT_EQ(shown(1), text("  "));
    EXPECT_EQ(shown(3), "");
    EXPECT_EQ(p.volume, 255);
    shot("cdpanel_stopped");
}

TEST_F(cdpaneltest, playingitfollowsthedrivestrackandtime) {
    disc({5, 5, 5});
    setup();
    // The drive starts before the panel opens, so the panel has to take its state and track from
    // the drive.
    ASSERT_EQ(cdplaytrack(3), 1);
    open();
    EXPECT_EQ(p.cdstate, cdsplaying);
    EXPECT_EQ(p.currenttrack, 3);
    EXPECT_EQ(shown(2), text("track 3"));
    // The drive moves 1.25 sectors a tick and a CD holds 75 sectors a second, so 150 passes are
    // about 2.5 seconds, shown as 00:02.
    for (int i = 0; i < 150; ++i) pass();
    EXPECT_EQ(shown(0), text("00:02"));
    EXPECT_FALSE(cdmusicok && musicfailed);
    shot("cdpanel_playing");
}

TEST_F(cdpaneltest, playstopandadatatrack) {
    disc({5, 5});
    setup();
    open();
    click(cdbtnnext);  // from the data track 1 to 2
    EXPECT_EQ(p.currenttrack, 2);
    click(cdbtnplay);
    EXPECT_EQ(p.cdstate, cdsplaying);
    EXPECT_TRUE(machine::cdplaying());
    // Stop also goes back to track 1, so the next Play meets the data track.
    click(cdbtnstop);
    EXPECT_EQ(p.cdstate, cdsstopped);
    EXPECT_EQ(p.currenttrack, 1);
    EXPECT_FALSE(machine::cdplaying());
    click(cdbtnplay);  // track 1 holds data: nothing plays until Next
    EXPECT_EQ(p.cdstate, cdsstopped);
    EXPECT_FALSE(machine::cdplaying());
    click(cdbtnprevious);  // no track below the first
    EXPECT_EQ(p.currenttrack, 1);
}

TEST_F(cdpaneltest, nextandpreviouswhileplayingplaythetrack) {
    disc({5, 5, 5});
    setup();
    ASSERT_EQ(cdplaytrack(2), 1);
    open();
    command(cdbtnnext);
    EXPECT_EQ(p.currenttrack, 3);
    EXPECT_EQ(cdtrack, 3);
    EXPECT_TRUE(machine::cdplaying());
    EXPECT_EQ(shown(2), text("track 3"));
    command(cdbtnnext);
    command(cdbtnnext);  // the last track stays
    EXPECT_EQ(p.currenttrack, 4);
    command(cdbtnprevious);
    EXPECT_EQ(p.currenttrack, 3);
    EXPECT_EQ(cdtrack, 3);
    EXPECT_TRUE(machine::cdplaying());
}

TEST_F(cdpaneltest, pausehaltsandresumesinplace) {
    disc({20});
    setup();
    ASSERT_EQ(cdplaytrack(2), 1);
    open();
    ticks(60);
    click(cdbtnpause);
    EXPECT_EQ(p.cdstate, cdspaused);
    EXPECT_FALSE(machine::cdplaying());
    EXPECT_EQ(shown(3), text("  Paused"));
    int32_t at = cdheadpos();
    ticks(120);
    EXPECT_EQ(cdheadpos(), at);
    // 80 passes are more than the 70 ticks between two looks at the drive, so at least one look
    // falls within the pause.
    for (int i = 0; i < 80; ++i) pass();  // the tick leaves a pause alone
    EXPECT_EQ(p.cdstate, cdspaused);
    click(cdbtnpause);
    EXPECT_EQ(p.cdstate, cdsplaying);
    EXPECT_TRUE(machine::cdplaying());
    EXPECT_EQ(shown(3), "");
    // The click that resumes takes two ticks, about 2.5 sectors, so a small advance is allowed; a
    // restart elsewhere would not fit.
    EXPECT_LE(cdheadpos() - at, 4);
}

TEST_F(cdpaneltest, holdingbackskipsateveryrepeatandstopsonrelease) {
    disc({90});
    setup();
    ASSERT_EQ(cdplaytrack(2), 1);
    // Playing the track once gives its first sector. The head then starts 4000 sectors in, because
    // Back near a track's start changes the track instead of skipping.
    int32_t start = cdtrackstart;
    cdstop();
    cdplay(start + 4000, cdplayend);
    open();
    ASSERT_EQ(p.cdstate, cdsplaying);
    std::vector<int32_t> heads{cdheadpos()};
    pointer(midx(cdbtnback), midy(cdbtnback), true);
    for (int i = 0; i < 12; ++i) {
        pass();
        heads.push_back(cdheadpos());
    }
    pointer(midx(cdbtnback), midy(cdbtnback), false);
    for (int i = 0; i < 12; ++i) {
        pass();
        heads.push_back(cdheadpos());
    }
    int skips = 0, lastskip = -1;
    for (size_t i = 1; i < heads.size(); ++i) {
        // The head is noted after each pass, so a negative step is a skip. The 4 sectors of slack
        // cover what the disc plays in the same tick.
        int32_t step = heads[i] - heads[i - 1];
        if (step < 0) {
            EXPECT_GE(step, -cdskipsectors) << i;
            EXPECT_LE(step, -cdskipsectors + 4) << i;
            ++skips;
            lastskip = int(i);
        } else {
            EXPECT_LE(step, 2) << i;  // 1.25 sectors a tick
        }
    }
    // The press skips at once, then every 2-tick expiry while held.
    EXPECT_GE(skips, 6);
    // 12 held passes hold six 2-tick expiries, plus the skip at the press if it falls outside
    // them. The last skip may be at index 12, the final pass before the release.
    EXPECT_LE(skips, 7);
    EXPECT_LE(lastskip, 12);
    EXPECT_TRUE(machine::cdplaying());
}

TEST_F(cdpaneltest, forwardskipsaheadandnearthestartbackgoesback) {
    disc({30, 30});
    setup();
    ASSERT_EQ(cdplaytrack(3), 1);
    open();
    int32_t at = cdheadpos();
    command(cdbtnforward);
    EXPECT_NEAR(cdheadpos(), at + cdskipsectors, 2);
    // The first Back undoes the skip forward and leaves the head close to the track's start, where
    // the second one changes the track.
    command(cdbtnback);
    command(cdbtnback);  // within 350 of the track's start: the previous track
    EXPECT_EQ(p.currenttrack, 2);
    EXPECT_EQ(cdtrack, 2);
    EXPECT_TRUE(machine::cdplaying());
}

TEST_F(cdpaneltest, theknobsetsthevolumeofeveryoutput) {
    disc({20});
    setup();
    ASSERT_EQ(cdplaytrack(2), 1);
    open();
    const button& k = buttonid(cdbtnknob);
    int x = (k.x1 + k.x2) / 2;
    struct row {
        int y;
        int volume;
    };
    // The volume falls from 255 at the band's top to 0 at its last row. One row down costs one
    // whole-number step: in a band 52 rows high that would be 255 / 51 = 5, giving 250.
    const row rows[] = {
        {(k.y1 + k.y2) / 2, knobvolume((k.y1 + k.y2) / 2, k.y1, k.y2)},
        {k.y1 + 1, 255 - 255 / (k.y2 - k.y1 - 1)},
        {k.y2 - 1, 0},
    };
    for (const row& r : rows) {
        pointer(x, r.y, true);
        pass();
        EXPECT_EQ(p.volume, r.volume) << r.y;
        machine::cdchannels c;
        machine::cdreqgetvolume(c);
        for (int o = 0; o < 4; ++o) {
            EXPECT_EQ(c.volume[o], r.volume) << r.y;
            // Each output must still play its own channel: setting the volume sends the channel
            // numbers along and must not reroute them.
            EXPECT_EQ(c.channel[o], o);
        }
    }
    shot("cdpanel_silent");
    pointer(x, k.y1, true);  // the 5 rows above the band do nothing
    pass();
    EXPECT_EQ(p.volume, 0);
    pointer(x, k.y1, false);
    pass();
    EXPECT_EQ(buttonid(cdbtnknob).pressed, 0);
}

TEST_F(cdpaneltest, themodecyclesbacktonormal) {
    disc({5});
    setup();
    open();
    // "random" and "repeat" both have six letters, so the marker text tells them apart by the
    // spaces in front, four against five.
    const char* labels[] = {"    random", "     repeat", " "};
    for (int i = 0; i < 3; ++i) {
        click(cdbtnmode);
        EXPECT_EQ(p.playmode, (i + 1) % 3);
        EXPECT_EQ(shown(1), text(labels[i])) << i;
    }
    EXPECT_EQ(p.playmode, playnormal);
}

TEST_F(cdpaneltest, repeatplaysthetrackagainatitsend) {
    disc({1, 1});
    setup();
    open();
    // Two Mode commands lead from normal past random to repeat.
    command(cdbtnmode);
    command(cdbtnmode);
    command(cdbtnnext);
    command(cdbtnplay);
    ASSERT_EQ(p.currenttrack, 2);
    // The one-second track ends after about 60 ticks, and 100 passes reach beyond both that and
    // the next look at the drive. Track 3 exists, so staying on 2 is the work of the repeat mode.
    for (int i = 0; i < 100; ++i) pass();
    EXPECT_EQ(p.currenttrack, 2);
    EXPECT_EQ(cdtrack, 2);
    EXPECT_TRUE(machine::cdplaying());
}

TEST_F(cdpaneltest, thedoorshowsopenandthetrayclosesitagain) {
    disc({20});
    setup();
    ASSERT_EQ(cdplaytrack(2), 1);
    open();
    // The door opens at the drive, not through the panel, so the panel learns of it at its next
    // regular look, within 71 passes.
    machine::cdsetdoor(true);
    for (int i = 0; i < 71; ++i) pass();  // the tick finds it open
    EXPECT_EQ(p.cdstate, cdsdooropen);
    EXPECT_EQ(shown(3), text("Door open"));
    EXPECT_EQ(cdmusicok, 0);
    click(cdbtnplay);  // nothing to play with the door open
    EXPECT_FALSE(machine::cdplaying());
    click(cdbtntray);
    EXPECT_EQ(p.cdstate, cdsstopped);
    EXPECT_EQ(cdmusicok, 1);
    EXPECT_EQ(shown(3), "");
    click(cdbtntray);
    EXPECT_EQ(p.cdstate, cdsdooropen);
    EXPECT_EQ(cdmusicok, 0);
    EXPECT_EQ(shown(3), text("Door open"));
    shot("cdpanel_dooropen");
}

TEST_F(cdpaneltest, escclosesthepanelandthebackgroundmusicreturns) {
    disc({5, 5, 5});
    setup();
    // opencdpanel opens and closes the panel by itself, so the flag that open() sets in other
    // tests starts at 0 here.
    cdpanelopen = 0;
    cursoroff();
    std::vector<uint8_t> before = tktest::page();
    cursoron();
    // The wait covers more than two 70-tick periods, long enough for background music to have
    // started if the open panel did not hold it back.
    machine::setscript("wait 200\nkey esc\n");
    opencdpanel(p);
    EXPECT_EQ(cdpanelopen, 0);
    EXPECT_FALSE(machine::cdplaying());  // no background track while it was open
    cursoroff();
    EXPECT_EQ(tktest::page(), before);
    cursoron();
    for (int i = 0; i < 70; ++i) {
        ticks(1);
        musictick(p);
    }
    EXPECT_TRUE(machine::cdplaying());
    EXPECT_EQ(p.currenttrack, 4);
}

}  // namespace

namespace {

TEST_F(cdpaneltest, thegamestextsfittheirfieldsinthegamesfont) {
    disc({5});
    setup();
    // The real fonts replace the marker font of SetUp, so shown() cannot be used here; the widths
    // come from measuretext.
    loadfnts();
    pickfont(1);
    opendialog(p);
    struct fit {
        int label;
        const char* text;
    };
    // The label numbers are 0 for the time, 1 for the play mode, 2 for the track and 3 for the
    // drive's state.
    const fit texts[] = {{0, "59:59"}, {0, "00:00"}, {1, "     repeat"}, {1, "    random"}, {2, "track 30"},
                         {3, "No CD-ROM"}, {3, "Door open"}, {3, "  Paused"}, {3, "No disk"}};
    for (const fit& f : texts) {
        textlabel& l = p.labels[size_t(f.label)];
        const finitem& back = p.items[size_t(l.backimage)];
        EXPECT_LE(l.x1 + measuretext(f.text), p.x + back.x + back.w) << f.text;
        EXPECT_LE(l.y1 + fontrows, p.y + back.y + back.h) << f.text;
        // Each text is written over the one before in its field, so the shot shows the last text
        // of each label.
        writelabel(l, f.text);
    }
    shot("cdpanel_texts");
}

}  // namespace
