/*
 * Checks scripted input in two stages: how parsescript turns text into steps, and how the machine
 * plays those steps once setscript has taken them. Steps are taken at input polls and reach the
 * recording handlers, which fill the shared lists keys and mice. Cases where the script ends the
 * program use EXPECT_EXIT, which runs the statement in a child process and matches its exit code
 * and error output.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "machinetest.h"
#include "platform/machine/script.h"

using namespace machine;

class machinescript : public machinetest {};

namespace {

std::vector<uint8_t> keys;
void recordkey() { keys.push_back(readkeyport()); }

struct mouseseen {
    uint16_t events, buttons, x, y;
    // Machine time in microseconds when the handler ran, used to measure how long a button was
    // held.
    uint64_t at;
};
std::vector<mouseseen> mice;
void recordmouse(uint16_t e, uint16_t b, uint16_t x, uint16_t y) { mice.push_back({e, b, x, y, nowus()}); }

// Clears both lists, so a test that looks at them calls this first. Mask 31 asks for the five
// events: movement (1), and press and release of the left (2, 4) and right (8, 16) buttons.
void installhandlers() {
    keys.clear();
    mice.clear();
    setkeyvector(recordkey);
    mouseregs r;
    int33(r);
    r.ax = 0x0C;
    r.cx = 31;
    int33(r, recordmouse);
}

// A parse failure is reported but does not stop the test, so the caller then works on whatever
// steps were produced.
std::vector<scriptstep> parse(const std::string& text) {
    std::vector<scriptstep> steps;
    std::string error;
    EXPECT_TRUE(parsescript(text, steps, error)) << error;
    return steps;
}

// Keeps one byte list per step instead of joining them, because the division into steps decides
// how many input polls the keys take.
std::vector<std::vector<uint8_t>> keysteps(const std::vector<scriptstep>& steps) {
    std::vector<std::vector<uint8_t>> out;
    for (const scriptstep& s : steps) {
        EXPECT_EQ(s.what, scriptstep::keys);
        out.push_back(s.bytes);
    }
    return out;
}

}  // namespace

TEST_F(machinescript, keycommands) {
    using bytes = std::vector<std::vector<uint8_t>>;
    struct row {
        const char* text;
        // The outer list has one item per step and the inner one holds the bytes that step
        // delivers together. "key a" is two steps, so a program polling once per frame sees the
        // key down before it comes up, while a chord is a single step.
        bytes want;
    };
    // For a capital or a shifted sign, type wraps the key in shift: "B" gives 2A, 30, B0, AA as
    // four steps. The row with "Esc" shows that key names ignore case.
    const std::vector<row> cases = {
        {"key a", {{0x1E}, {0x9E}}},
        {"key Esc", {{0x01}, {0x81}}},
        {"key kpenter", {{0xE0, 0x1C}, {0xE0, 0x9C}}},
        {"key up", {{0xE0, 0x48}, {0xE0, 0xC8}}},
        {"key kp7", {{0x47}, {0xC7}}},
        {"key f10", {{0x44}, {0xC4}}},
        {"key 0", {{0x0B}, {0x8B}}},
        {"down shift", {{0x2A}}},
        {"up shift", {{0xAA}}},
        {"type aB", {{0x1E}, {0x9E}, {0x2A}, {0x30}, {0xB0}, {0xAA}}},
        {"chord shift s", {{0x2A, 0x1F, 0x9F, 0xAA}}},
        {"type 1 !", {{0x02}, {0x82}, {0x39}, {0xB9}, {0x2A}, {0x02}, {0x82}, {0xAA}}},
        {"  key backspace   # a comment", {{0x0E}, {0x8E}}},
    };
    for (const row& c : cases) EXPECT_EQ(keysteps(parse(c.text)), c.want) << c.text;
}

TEST_F(machinescript, mouseandothercommands) {
    // Eight commands give ten steps, because click and rclick each become a press and a release.
    std::vector<scriptstep> s = parse(
        "# set-up\n\nmove 10 20\nclick 30 40\nrclick 1 2\npress 5 6\nmove 7 8\nrelease 9 9\nwait 30\nshot first\n");
    ASSERT_EQ(s.size(), 10u);
    struct row {
        int x, y;
        unsigned buttons;
        // Microseconds before the following step may run; the press half of a click carries 80000
        // and its release carries 0.
        uint32_t holdus;
    };
    // A move keeps the button state left by earlier commands: after press, the move to 7, 8 still
    // has button 1 down, until release clears it.
    const row want[] = {{10, 20, 0, 0}, {30, 40, 1, 80000}, {30, 40, 0, 0}, {1, 2, 2, 80000},
                        {1, 2, 0, 0},   {5, 6, 1, 0},       {7, 8, 1, 0},   {9, 9, 0, 0}};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(s[i].what, scriptstep::mouse) << i;
        EXPECT_EQ(s[i].x, want[i].x) << i;
        EXPECT_EQ(s[i].y, want[i].y) << i;
        EXPECT_EQ(s[i].buttons, want[i].buttons) << i;
        EXPECT_EQ(s[i].holdus, want[i].holdus) << i;
    }
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[8].what, scriptstep::wait);
    EXPECT_EQ(s[8].ticks, 30u);
    EXPECT_EQ(s[9].what, scriptstep::shot);
    EXPECT_EQ(s[9].name, "first");
    // Positions are clamped to the page instead of refused: 900 becomes 639 and -4 becomes 0.
    std::vector<scriptstep> c = parse("move 900 -4");
    EXPECT_EQ(c[0].x, 639);
    EXPECT_EQ(c[0].y, 0);
}

TEST_F(machinescript, badlinesarenamed) {
    struct row {
        const char* text;
        const char* error;
    };
    // Each message starts with the line at fault, even when earlier lines were good, as in the
    // second row. Shot names become file names, so a slash is refused.
    for (row c : {row{"jump 3", "line 1: unknown command 'jump'"}, row{"key a\nkey nokey", "line 2: unknown key 'nokey'"},
                  row{"key", "line 1: unknown key ''"}, row{"wait", "line 1: wait needs a number of ticks"},
                  row{"wait -1", "line 1: wait needs a number of ticks"}, row{"wait 1x", "line 1: wait needs a number of ticks"},
                  row{"move 1", "line 1: move needs X and Y"}, row{"click a b", "line 1: click needs X and Y"},
                  row{"shot ../x", "line 1: shot needs a plain name (letters, digits, '_', '-', '.')"},
                  row{"shot a/b", "line 1: shot needs a plain name (letters, digits, '_', '-', '.')"},
                  row{"shot", "line 1: shot needs a plain name (letters, digits, '_', '-', '.')"},
                  row{"type", "line 1: type needs a text"}, row{"close now", "line 1: close takes nothing"},
                  row{"chord shift", "line 1: chord needs two keys"}, row{"type \xe9", "line 1: cannot type '\xe9'"}}) {
        std::vector<scriptstep> steps;
        std::string error;
        EXPECT_FALSE(parsescript(c.text, steps, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST_F(machinescript, commandswaitforinputpolls) {
    installhandlers();
    setscript("key a\nkey up\n");
    // Polls of the default kind, idling and delays let time pass but take no step; just an input
    // poll does.
    for (int i = 0; i < 100; ++i) poll();
    idle();
    delayms(50);
    EXPECT_TRUE(keys.empty());
    poll(pollkind::input);
    EXPECT_EQ(keys, (std::vector<uint8_t>{0x1E}));
    poll(pollkind::input);
    EXPECT_EQ(keys, (std::vector<uint8_t>{0x1E, 0x9E}));
    // The cursor key is two further steps, each with its 0xE0 prefix, so four input polls deliver
    // six bytes in total.
    poll(pollkind::input);
    poll(pollkind::input);
    EXPECT_EQ(keys, (std::vector<uint8_t>{0x1E, 0x9E, 0xE0, 0x48, 0xE0, 0xC8}));
}

TEST_F(machinescript, waitdelaysthenextcommand) {
    installhandlers();
    setscript("wait 60\nkey a\n");
    poll(pollkind::input);  // takes the wait
    uint64_t t0 = nowus();
    while (keys.empty()) poll(pollkind::input);
    // Script ticks are sixtieths of a second, so 60 of them are 1000000 us. The upper limit allows
    // one more millisecond, as time moves on in poll-sized steps.
    EXPECT_GE(nowus() - t0, 1000000u);
    EXPECT_LE(nowus() - t0, 1001000u);
}

TEST_F(machinescript, aclickholdsthebuttonforatleastonepoll) {
    installhandlers();
    setscript("click 100 50\n");
    poll(pollkind::input);
    ASSERT_EQ(mice.size(), 1u);
    EXPECT_EQ(mice[0].buttons, 1);
    // The handler sees driver units, eight to a page pixel: 100 becomes 800 and 50 becomes 400.
    EXPECT_EQ(mice[0].x, 800);
    EXPECT_EQ(mice[0].y, 400);
    uint64_t pressed = mice[0].at;
    poll(pollkind::input);
    EXPECT_EQ(mice.size(), 1u);  // still held at the next poll
    while (mice.size() < 2) poll(pollkind::input);
    EXPECT_EQ(mice[1].events, 4);
    EXPECT_EQ(mice[1].buttons, 0);
    EXPECT_GE(mice[1].at - pressed, 80000u);  // as long as a hand holds it
}

TEST_F(machinescript, usedupscriptendstherunwithcode3) {
    // The loop has no way out of its own, so the child can end just through the exit made when the
    // script is used up. The reset inside gives the child a fresh machine.
    EXPECT_EXIT(
        {
            machine::resetfortest();
            machine::setscript("key a\n");
            for (;;) machine::poll(machine::pollkind::input);
        },
        ::testing::ExitedWithCode(3), "script ended");
}

TEST_F(machinescript, theendcomestenvirtualsecondslater) {
    // Six ticks are 100000 us, and ten seconds more make 10100000. The child prints its line at
    // that time, and the expected output needs it before "script ended", so an earlier exit fails
    // the test.
    EXPECT_EXIT(
        {
            machine::resetfortest();
            machine::setscript("wait 6\n");
            while (machine::nowus() < 10100000) machine::poll(machine::pollkind::input);
            std::fprintf(stderr, "still running\n");
            for (;;) machine::poll(machine::pollkind::input);
        },
        ::testing::ExitedWithCode(3), "still running\nscript ended");
}

// The window's close: noted while a game holds it, the program's end
// (code 0) when nothing does.
TEST_F(machinescript, acloseisheldforthegameorendstherun) {
    // While the close is held, the step sets a flag for the program to read; ending the hold also
    // clears that flag.
    holdclose(true);
    setscript("close\n");
    poll(pollkind::input);
    EXPECT_TRUE(closerequested());
    holdclose(false);
    EXPECT_FALSE(closerequested()) << "a close not acted on is forgotten";
    // The hold is off by now, so the poll itself must exit with 0. Code 9 would mean that the
    // close was ignored.
    EXPECT_EXIT(
        {
            setscript("close\n");
            poll(pollkind::input);
            std::exit(9);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(machinescript, abadscriptendstherunwithcode2) {
    // The script is parsed inside setscript, so a bad line ends the run at once, before any poll.
    EXPECT_EXIT(machine::setscript("fly away\n"), ::testing::ExitedWithCode(2), "line 1: unknown command 'fly'");
}

TEST_F(machinescript, withoutascriptteststhatpollforeverarenotended) {
    // Twenty virtual seconds is well past the ten after which a used-up script ends the run; with
    // no script set, that limit must not apply.
    runfor(20000000, pollkind::input);
    SUCCEED();
}

TEST_F(machinescript, shotsgointotheshotsfolder) {
    std::string dir = ::testing::TempDir() + "kelvorin_shots_" + std::to_string(getpid());
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    // Must be set before the poll below, which is when the shot is written, and is unset
    // afterwards so that later tests do not inherit the folder.
    setenv("KELVORIN_SHOTS", dir.c_str(), 1);
    setscript("shot one\n");
    poll(pollkind::input);
    unsetenv("KELVORIN_SHOTS");
    std::string path = dir + "/one.png";
    FILE* f = std::fopen(path.c_str(), "rb");
    // Has to be fatal, because fclose must not be given a null pointer.
    ASSERT_NE(f, nullptr) << path;
    std::fclose(f);
    // The file goes first, since rmdir removes empty folders and nothing else.
    std::remove(path.c_str());
    rmdir(dir.c_str());
}
