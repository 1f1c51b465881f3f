// The long games of the soak: a game seated as the new-game set-up seats
// it (the start menu's seed and floor seeds, the new-game options' default
// answers, one human and four computers on distinct races), its turns ended
// as the end of turn ends them, without the screens: a human only ends his
// turns. Every notice, question and shown battle that waits for an answer
// is answered (keys wait in the queue, the questions' hook says yes, a
// surrender offered is refused) and counted. Once the human is out the
// computers play on, where the game itself would end.
//
// Beside the figures of aigame.h, per player: musters begun and ended,
// marches, spells cast by school, builds chosen by the fallback rule.
// Saving, loading into a fresh game and saving again gives the same bytes;
// the loaded game goes on as the running one.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "aigame.h"
#include "gamedialogs/shareaverages.h"
#include "magic/magicseams.h"
#include "platform/display.h"
#include "platform/drawing.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/screen.h"
#include "platform/warnbox.h"
#include "rules/endturnchecks.h"
#include "rules/mapkeys.h"
#include "rules/replay.h"
#include "rules/workforce.h"
#include "savegame/savegame.h"
#include "shell/newgame.h"
#include "world/random.h"
#include "world/worldgen.h"

namespace soak {

constexpr int humans = 1, computers = 4, players = humans + computers;
constexpr int schools = 4;  // earth, summoning, transport, vision
inline const char* const schoolnames[schools] = {"earth", "summoning", "transport", "vision"};

// What the soak counts beside aigame's figures.
struct counts {
    int musters[playerslots] = {}, mustersended[playerslots] = {}, marches[playerslots] = {};
    int casts[schools][playerslots] = {};
    int fallback[playerslots] = {};  // the computer's own count, kept once it is gone
    // Answers: keys taken in the human's turns (his notices) and in the
    // computers' (none are waiting there but one for each shown battle's
    // end), shown battles, questions, breakthrough notices, surrender offers.
    int humankeys = 0, computerkeys = 0, shownbattles = 0, questions = 0, breakthroughs = 0, surrenders = 0;
    bool mustering[playerslots] = {}, marching[playerslots] = {};
};

namespace watch {
inline counts* counting = nullptr;
inline void spellcast(gamestate& gs, int school, int) {
    if (counting && gs.curplayer >= 0 && gs.curplayer < playerslots && school >= 0 && school < schools)
        ++counting->casts[school][gs.curplayer];
}
inline bool question(gamestate&, int) {
    if (counting) ++counting->questions;
    return true;
}
inline void breakthrough(gamestate&) {
    if (counting) ++counting->breakthroughs;
}
// A shown battle (a computer attacking the human) waits at its end for a key.
inline decltype(battleseams.show.wait) showwait = nullptr;
inline void battlewait(battle& b) {
    if (counting) ++counting->shownbattles;
    machine::tapkey(0x39);
    if (showwait) showwait(b);
}
}  // namespace watch

// Creatures a computer's cities brought forth: its units of a creature body.
inline int creatures(const gamestate& gs, int p) {
    int n = 0;
    for (const groupnode* g = gs.grouphead[p].get(); g; g = g->next.get())
        for (const groupmember* m = g->object->firstmember.get(); m; m = m->next.get()) n += m->body > 80;
    return n;
}

// Keys in the queue, the ones the handler has not taken yet delivered first.
inline int keysqueued() {
    if (!keywaiting()) return 0;
    const int n = (keywritepos - keyreadpos + keyringsize) % keyringsize;
    return n == 0 ? keyringsize : n;
}
constexpr int keysready = 90;  // the queue holds 100

// The human's race: each seed its own.
inline int humanrace(int32_t seed) { return int((seed % 8 + 8) % 8); }

class game {
public:
    std::unique_ptr<gamestate> gs;
    aigame::figures fig;
    counts cnt;
    float shares[4] = {0.25f, 0.25f, 0.25f, 0.25f};  // the main screen's, a new game's even ones
    int round = 0;
    int humanout = 0;  // the round the human fell, 0 while he stands

    // The machine a game needs: the display (the warning box and the shown
    // battles draw), the keyboard and the hooks the program installs.
    static void boot() {
        machine::resetfortest();
        resetkeyboardfortest();
        installkeyboard();
        detectvbe(0);
        setvbemode(0x101);
        clearpages();
        retraceoff = 1;
    }

    // A new game, seated as the new-game set-up seats it.
    game(int32_t seed, bool generated) {
        installcombatseams();
        installpathsandsight();
        installaiseams();
        // Battles seed from the clock: a fixed one keeps the games replayable.
        battleseams.clockseconds = [] { return int64_t(946684800); };
        gs = std::make_unique<gamestate>();
        initgamestate(*gs, nullptr);
        loadstats(gs->itemtable);
        // The start menu: the generator seeded (from the clock there), the
        // floor seeds drawn.
        seedrandom(seed);
        for (int l = 0; l < 5; ++l) gs->floorseed[l] = randomint(9999999);
        // The new-game options as they first stand: skill 3, difficulty 3,
        // extra start cities, the generator's bars at 50 and five levels.
        takenewgameoptions(*gs, humans, computers, 0, 3, 3, 1);
        const std::filesystem::path here = std::filesystem::current_path();
        const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                          ("kelvorin-soak-" + std::to_string(getpid()) + "-" + std::to_string(seed));
        if (generated) {
            // The generated world is written beside the game: in a folder
            // of its own, and map.dat is not needed there.
            gs->mapkind = 2;
            std::filesystem::create_directories(dir);
            std::filesystem::current_path(dir);
            generateworld(50.0f, 50.0f, 50.0f, players, gs->extracities, 5);
        }
        bool taken[9] = {};
        const int race = humanrace(seed);
        setupplayer(gs->players[computers], race, false);
        std::snprintf(gs->players[computers].name, sizeof gs->players[computers].name, "Soak");
        taken[race] = true;
        seatcomputers(*gs, computers, taken, false);
        setupnewgame(*gs, generated ? "ran.bin" : "map.dat");
        if (generated) {
            std::filesystem::current_path(here);
            std::filesystem::remove_all(dir);
        }
        gs->showmoves = 0;  // a single human sees no replays
        follow();
    }
    ~game() { unfollow(); }
    game(const game&) = delete;
    game& operator=(const game&) = delete;

    // The hooks that count, pointed at this game.
    void follow() {
        aigame::countfigures(*gs, fig);
        watch::counting = &cnt;
        magicseams.spellcast = watch::spellcast;
        if (battleseams.show.wait != watch::battlewait) watch::showwait = battleseams.show.wait;
        battleseams.show.wait = watch::battlewait;
        rulesseams.askquestion = watch::question;
        rulesseams.breakthrough = watch::breakthrough;
        afterbuilds = aigame::watch::afterbuilds;
        rulesseams.aiafterbuilds = [](gamestate& g, int p, aiplayer& ai) {
            const int before = creatures(g, p);
            aigame::watch::afterbuildshook(g, p, ai);
            if (watch::counting) watch::counting->casts[1][p] += std::max(0, creatures(g, p) - before);
        };
    }
    void unfollow() {
        aigame::stopcounting();
        watch::counting = nullptr;
        magicseams.spellcast = nullptr;
        if (battleseams.show.wait == watch::battlewait) battleseams.show.wait = watch::showwait;
        rulesseams.askquestion = nullptr;
        rulesseams.breakthrough = nullptr;
        if (afterbuilds) rulesseams.aiafterbuilds = afterbuilds;
    }

    // One round: every living player's turn in order, then the counter.
    void playround() {
        for (int p = 0; p < gs->nplayers; ++p) {
            if (gs->players[p].alive) playturn(p);
            else if (gs->players[p].human && gs->players[p].toldeliminated) tellwarisover(p);
        }
        gs->curplayer = 0;
        ++gs->turn;
        ++round;
        if (!humanout && !gs->players[computers].alive) humanout = round;
    }

    // The figures so far, aigame's line and the soak's line per player.
    void print(const char* label) const {
        std::printf("%s ", label);
        aigame::printfigures(*gs, fig, round, computers);
        for (int p = 0; p < gs->nplayers; ++p) {
            std::printf("  player %d: %d musters begun, %d ended, %d marches, casts", p, cnt.musters[p],
                        cnt.mustersended[p], cnt.marches[p]);
            for (int s = 0; s < schools; ++s) std::printf(" %s %d", schoolnames[s], cnt.casts[s][p]);
            std::printf(", %d fallback builds\n", cnt.fallback[p]);
        }
        std::printf("  answers: %d keys in the human's turns, %d in the computers' (%d shown battles), %d "
                    "questions, %d breakthroughs, %d surrender offers refused%s\n",
                    cnt.humankeys, cnt.computerkeys, cnt.shownbattles, cnt.questions, cnt.breakthroughs,
                    cnt.surrenders,
                    humanout ? (", human out at round " + std::to_string(humanout)).c_str() : "");
        std::fflush(stdout);
    }

    // The game saved, loaded into a fresh game and saved again: "" when the
    // two files are the same and the loaded game stands as this one (once
    // this one is given what a load sets), else the problem. The loaded
    // game is kept in `loaded`.
    std::string reload(std::unique_ptr<gamestate>& loaded) {
        std::vector<uint8_t> first, second;
        std::string problem = encodegame(*gs, "soak", first);
        if (!problem.empty()) return "saving: " + problem;
        auto image = std::make_unique<saveimage>();
        if (!decodegame(first.data(), first.size(), *image, problem)) return "loading: " + problem;
        loaded = std::make_unique<gamestate>();
        initgamestate(*loaded, nullptr);
        loadstats(loaded->itemtable);
        installimage(*loaded, *image, nullptr);
        problem = encodegame(*loaded, "soak", second);
        if (!problem.empty()) return "saving the loaded game: " + problem;
        if (first != second) {
            size_t at = 0;
            while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
            return "saved again, the file differs from byte " + std::to_string(at) + " (" +
                   std::to_string(first.size()) + " and " + std::to_string(second.size()) + " bytes)";
        }
        matchloadedgame(*gs);
        if (statedigest(*gs) != statedigest(*loaded)) return "the loaded game's state differs";
        if (aigame::digest(*gs) != aigame::digest(*loaded)) return "the loaded computers differ";
        return "";
    }
    // Goes on from the loaded game instead of this one.
    void takeloaded(std::unique_ptr<gamestate> loaded) {
        unfollow();
        gs = std::move(loaded);
        gs->showmoves = 0;
        follow();
    }

private:
    decltype(rulesseams.aiafterbuilds) afterbuilds = nullptr;

    // The end of turn's steps that change the game, in its order: the
    // shares averaged from the cities, a human's workforce, the start of
    // turn (for a computer his whole turn), the surrender offer after a
    // computer's turn, the checks that close the turn.
    void playturn(int p) {
        player& pl = gs->players[p];
        gs->curplayer = int16_t(p);
        // The new game's first turn runs the start of turn alone.
        const bool first = gs->turn <= 1 && p == 0 && round == 0;
        if (!first) averageshares(*gs, shares);
        if (pl.human) computeworkforce(*gs);
        // Keys wait only for the human's notices: a computer's battles would
        // take them.
        int before = keysqueued();
        if (pl.human) topup(before);
        auto snap = std::make_unique<aigame::mapsnapshot>(*gs);
        mapcommand(*gs, 'n');
        aigame::countturn(*snap, aigame::mapsnapshot(*gs), p, fig);
        (pl.human ? cnt.humankeys : cnt.computerkeys) += before - keysqueued();
        flushkeys();
        if (!pl.human && gs->singlehuman && !gs->surrender && !first && rulesseams.testsurrender &&
            rulesseams.testsurrender(*gs)) {
            // The human goes on: a refusal is final.
            ++cnt.surrenders;
            gs->surrender = 1;
        }
        endturnchecks(*gs, 1);
        note();
    }

    // A human out of the game is told once, and sees what ended him.
    void tellwarisover(int p) {
        gs->curplayer = int16_t(p);
        int before = 0;
        topup(before);
        warnbox("For you, the war is over");
        replayturn(*gs);
        gs->players[p].toldeliminated = 0;
        cnt.humankeys += before - keysqueued();
        flushkeys();
    }
    static void flushkeys() {
        while (keywaiting()) getkey();
    }

    // Keys for every wait of the turn.
    static void topup(int& queued) {
        queued = keysqueued();
        for (; queued < keysready; ++queued) machine::tapkey(0x39);
        queued = keysqueued();
    }

    // Musters and marches begun and ended, fallback builds, after every turn.
    void note() {
        for (int k = 0; k < gs->nplayers && k < playerslots; ++k) {
            aiplayer* ai = computerof(*gs, k);
            const bool m = ai && ai->mustering, w = ai && ai->marching;
            if (m && !cnt.mustering[k]) ++cnt.musters[k];
            if (!m && cnt.mustering[k]) ++cnt.mustersended[k];
            if (w && !cnt.marching[k]) ++cnt.marches[k];
            cnt.mustering[k] = m, cnt.marching[k] = w;
            if (ai) cnt.fallback[k] = ai->fallbackbuilds;
        }
    }
};

}  // namespace soak
