/*
 * Starts the program step by step and hands over to the start menu. gamemain builds the one frame,
 * checks file handles, reads the sound settings, starts timers, sound and video, plays the logos
 * and the intro, then fills the frame in two passes: the make calls prepare the dialogs, and the
 * init calls give them layout files and the mouse. The seams are installed in between, before the
 * game state is set up.
 */
#include "shell/startup.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "ai/aiseams.h"
#include "ai/busy.h"
#include "combat/battlehooks.h"
#include "platform/cdaudio.h"
#include "platform/display.h"
#include "platform/drawing.h"
#include "platform/fade.h"
#include "platform/font.h"
#include "platform/gamepalette.h"
#include "platform/keyboard.h"
#include "platform/logos.h"
#include "platform/lzss.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "platform/unitfigure.h"
#include "rules/worldhooks.h"
#include "shell/cellanim.h"
#include "shell/citycommand.h"
#include "shell/commandseams.h"
#include "shell/infopanel.h"
#include "magic/magicinstall.h"
#include "shell/magichooks.h"
#include "shell/introfilm.h"
#include "shell/mainview.h"
#include "shell/mapview.h"
#include "shell/mapsprites.h"
#include "shell/grouppanels.h"
#include "shell/stackviews.h"
#include "shell/mapviewseams.h"
#include "shell/orderscreen.h"
#include "shell/rulesscreen.h"
#include "shell/say.h"
#include "shell/shutdown.h"
#include "shell/startmenu.h"
#include "shell/terrainclass.h"
#include "toolkit/cdpanel.h"
#include "toolkit/runloop.h"

uint8_t debugmode = 0;
uint8_t cdletter = 0;

namespace {

// Empty until gamemain starts, and theframe dereferences it without a check. The game state and
// the caster hold pointers into the frame, so it must stay where it is.
std::unique_ptr<gameframe> frame;

// What the game state sets up for the screen (the map's sprite sets, the
// view animations with the eye), and the panels it embeds.
void loadmedia(gamestate& gs) {
    loadmapsprites();
    initviewanims(gs.viewbuf.get());
    loadfiguresprites();
    loadweaponoffsets();
    allocfigurebufs();
    takebusytimer();
}

// Gives back in reverse order what loadmedia took; the weapon offsets have no counterpart here.
void freemedia(gamestate&) {
    freebusytimer();
    freefigurebufs();
    freefiguresprites();
    exitviewanims();
    freemapsprites();
}

// Fills the hooks through which the rules, dialogs and battles call into the shell. gamemain runs
// it before initgamestate, so the media and panel hooks are in place by then.
void installshellseams() {
    installcombatseams();
    installaiseams();
    worldseams.loadmedia = loadmedia;
    worldseams.freemedia = freemedia;
    worldseams.makepanels = makegamepanels;
    worldseams.initpanels = initgamepanels;
    installgrouppanelseams();
    installmapview();
    installrulesscreen();
    installpathsandsight();
    installorderscreen();
    installmagichooks();
    installmagicseams();
    installcontrolhooks();
    dialogidle.anims = idleanims;
    dialogidle.music = gamemusictick;
    dialogidle.markcycle = cyclemarkcolours;
    battleseams.musictick = gamemusictick;
    mapviewseams.cdpanel = [](gamestate&) { opencdpanel(cdplayer); };
}

}  // namespace

void playintrofromdisc(char letter) {
    loadintro(letter);
    // The arrays are writable so that the first character can become the drive letter: with 'd'
    // the first name is d:\scn1.vcf.
    char films[2][16] = {"c:\\scn1.vcf", "c:\\scn2.vcf"};
    films[0][0] = films[1][0] = letter;
    int32_t filmtimer = newtimer(3);
    cueframes[0] = 245, cueframes[1] = 745, cueframes[2] = 30000;
    if (!keywaiting()) playintro(0);
    // A disc without the films: only the intro sound.
    FILE* probe = machine::dosopen(films[0], "rb");
    bool havefilms = probe != nullptr;
    if (probe) std::fclose(probe);
    if (havefilms) {
        for (int i = 0; i < 2; ++i) {
            // The timer was made with 3, so 18 expiries are 54 ticks of pause before each film.
            for (int k = 0; k < 18; ++k) waitexpiry(filmtimer);
            playvcf(films[i], filmtimer);
            // Between the films the wiped screen stays for up to 152 expiries, 456 ticks, unless a
            // key is waiting. The key is not taken out here, so the later checks see it too.
            if (i == 0) {
                wipeproc(0);
                if (!keywaiting())
                    for (int k = 0; k < 152 && !keywaiting(); ++k) waitexpiry(filmtimer);
            }
        }
        if (!keywaiting()) {
            playintro(3);
            fadefromnegative(filmpalette());
        }
    }
    wipeproc(0);
    freetimer(filmtimer);
    waitintro();
}

gameframe& theframe() { return *frame; }

// Byte 1 is applied first so that byte 0 can override it. The bytes 1, 0 give 2 from byte 1, and
// byte 0 keeps it; 0, 0 also gives 2 at first, but byte 0 then turns it to 0.
uint8_t soundmodefromcfg(const uint8_t* bytes, int count, uint8_t mode) {
    if (count >= 2) mode = bytes[1] > 1 ? 1 : bytes[1] == 0 ? 2 : 1;
    if (count >= 1) {
        if (bytes[0] == 0) mode = 0;
        else if (bytes[0] > 1) mode = 1;
    }
    return mode;
}

uint8_t readsoundcfg(const char* name, uint8_t mode) {
    FILE* f = machine::dosopen(name, "rb");
    if (!f) return mode;
    uint8_t b[2] = {};
    // The count goes along because b is zeroed: without it a missing byte would read as a stored
    // 0. An empty file therefore leaves the mode alone.
    int n = int(std::fread(b, 1, 2, f));
    std::fclose(f);
    return soundmodefromcfg(b, n, mode);
}

// Starts at 1 to pass over the program name; unknown words are ignored. With nosound lowsound the
// mode ends as 2.
void readwords(int argc, char** argv, startsettings& s) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "debug") == 0) s.debug = 1;
        else if (std::strcmp(argv[i], "godmode") == 0) s.godmode = 1;
        else if (std::strcmp(argv[i], "nosound") == 0) s.soundmode = 0;
        else if (std::strcmp(argv[i], "lowsound") == 0) s.soundmode = 2;
        else if (std::strcmp(argv[i], "testarmy") == 0) s.testarmy = 1;
    }
}

int handletest(const char* name) {
    FILE* probe = machine::dosopen(name, "rb");
    if (!probe) return 12;  // no bank: nothing to test, start-up says so later
    std::fclose(probe);
    FILE* handles[12] = {};
    // The handles stay open while counting, since the test is how many can be open together. A
    // failed open is not counted, and the check against 12 comes first so that the array is not
    // overrun.
    int opened = 0;
    while (opened < 12 && (handles[opened] = machine::dosopen(name, "rb")) != nullptr) ++opened;
    for (int i = 0; i < opened; ++i) std::fclose(handles[i]);
    return opened;
}

void gamemain(int argc, char** argv) {
    frame = std::make_unique<gameframe>();
    gameframe& fr = *frame;
    startsettings& set = fr.settings;

    say("\nInitializing Kelvorin V1.11...");
    installkeyboard();

    // The CD player's set-up finds the drive (its mouse record comes later).
    cdletter = uint8_t(initcdpanel(cdplayer, "dlgs\\cdpl.fdg", nullptr));

    int handles = handletest("sound.dbs");
    if (handles < 12) {
        char line[48];
        std::snprintf(line, sizeof line, "\nNot enough file handles. %d", handles);
        say(line);
        // The keyboard handler is already in, so it has to come out before leaving; the timer and
        // sound are not started yet.
        removekeyboard();
        machine::dosexit(0);
    }

    // The file comes first and the words second, so nosound or lowsound on the command line beats
    // the file.
    set.soundmode = readsoundcfg("saver\\sound.cfg", 1);
    readwords(argc, argv, set);
    debugmode = set.debug;

    // With the debug word the clock handler is not hooked, so the words must be read before this
    // point.
    if (!debugmode) hooktimer(60);
    cdtimer = newtimer(70);
    cdplayer.repeattimer = newtimer(2);

    if (set.soundmode != 0) startsound(set.soundmode);
    std::fflush(stdout);

    machine::delayms(4000);

    checkvbe();
    choosevideomode();
    clearpages();

    initunpack();

    playpublogo();
    playdevlogo();

    // The intro plays from the disc; without a drive there is none.
    if (cdletter) playintrofromdisc(char(cdletter));

    // Takes out a key that cut the intro short, so that it is not left for the start menu.
    if (keywaiting()) getkey();
    wipeproc(0);
    machine::delayms(1000);

    fr.generatedpending = false;
    makestartdlg(fr.start);
    makegodlg(fr.go);
    makeviewdlg(fr.view);
    makeracedlg(fr.race);
    makeoptiondlg(fr.options);
    makelevelsdlg(fr.levels);
    makefiledlg(fr.files);
    makerestoredlg(fr.restore);
    makecitydlg(fr.citydialog);
    makemainsliders(fr.sliders);
    makeubdlg(fr.designer);
    makeshipdlg(fr.shipping);
    makecontrolpanel(fr.control);
    makeresearchdlg(fr.research);

    loadfnts();
    pickfont(1);

    makemousestate(fr.mouse);
    cdplayer.mouse = &fr.mouse;
    if (!mouseon(fr.mouse)) mousefailexit();

    initoptiondlg(fr.options, "dlgs\\option.fdg", &fr.mouse, fr.showmoves, fr.knowledge, fr.battle);
    cdplayer.mouse = &fr.mouse;

    for (int i = 0; i < 10; ++i) {
        syncretrace();
        animatebusy();
    }

    installshellseams();
    initgamestate(fr.gs, &fr.mouse);
    initsaveloader(fr.loader, fr.gs.spells);
    // Copied after initgamestate, so that nothing it sets can overwrite the three options.
    fr.gs.showmoves = fr.showmoves;
    fr.gs.knowledgemode = fr.knowledge;
    fr.gs.battledisplay = fr.battle;
    fr.options.gs = &fr.gs;

    loadmainview(fr.gs, "dlgs\\mainv.fdg");
    inittargetpicker(fr.picker, &fr.gs, &fr.mouse);
    initpromptpanel(fr.picker.prompt, "dlgs\\cancel.fdg", &fr.mouse);
    initspelleffects(fr.effects, &fr.gs);
    fr.gs.spells = &fr.effects;
    initspellbooks(fr.books, &fr.mouse, &fr.gs);
    fr.caster = spellcaster{&fr.gs, &fr.mouse, &fr.picker, &fr.books, &fr.effects};

    initstartdlg(fr.start, "dlgs\\start.fdg", &fr.mouse);
    initgodlg(fr.go, "dlgs\\go.fdg", &fr.mouse);
    initviewdlg(fr.view, "dlgs\\viewd.fdg", &fr.mouse);
    initracedlg(fr.race, "dlgs\\race.fdg", &fr.mouse, &fr.gs);
    initresearchdlg(fr.research, "dlgs\\res.fdg", &fr.mouse, &fr.gs);
    initfiledlg(fr.files, "dlgs\\file.fdg", &fr.mouse, &fr.gs);
    initrestoredlg(fr.restore, "dlgs\\restore.fdg", &fr.mouse, &fr.gs);
    setupstackviews(fr);

    for (int p = 0; p < 5; ++p) {
        fr.gs.nextbook[p] = 1;
        fr.gs.lastbook[p] = 0;
        fr.gs.lastspell[p] = 0;
    }

    initlevelsdlg(fr.levels, "dlgs\\levels.fdg", &fr.mouse);
    initcitydlg(fr.citydialog, "dlgs\\city.fdg", &fr.mouse, &fr.gs);
    initmainsliders(fr.sliders, "dlgs\\mainsl.fdg", &fr.mouse, &fr.gs);
    initubdlg(fr.designer, "dlgs\\ubdlg.fdg", &fr.mouse, &fr.gs);
    initshipdlg(fr.shipping, "dlgs\\ship.fdg", &fr.mouse, &fr.gs);
    initcontrolpanel(fr.control, 406, 2, &fr.mouse, &fr.gs);

    pausemixer();
    setgamepalette();
    resumemixer();

    runstartmenu(fr);
}
