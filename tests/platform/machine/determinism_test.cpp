#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "machinetest.h"

using namespace machine;

class machinedeterminism : public machinetest {};

namespace {

// A small "game": the clock moves a bar, keys change the palette, the mouse
// handler plots where the pointer is.
uint64_t frames = 0;
void tick() {
    uint8_t* v = vram();
    v[(frames++ % 480) * 640 + 10] = 200;
}
void key() {
    uint8_t b = readkeyport();
    outport(0x3C8, 200);
    outport(0x3C9, b);
    outport(0x3C9, uint8_t(b >> 2));
    outport(0x3C9, 63);
}
void mouse(uint16_t, uint16_t buttons, uint16_t x, uint16_t y) {
    vram()[size_t(y / 8) * 640 + x / 8] = uint8_t(buttons ? 200 : 100);
}

std::vector<std::string> run(const std::string& dir) {
    resetfortest();
    frames = 0;
    setenv("KELVORIN_SHOTS", dir.c_str(), 1);
    EXPECT_TRUE(vbesetmode(0x101));
    outport(0x3C8, 100);
    outport(0x3C9, 63);
    outport(0x3C9, 0);
    outport(0x3C9, 0);
    setclockvector(tick);
    programpit(19886);
    setkeyvector(key);
    mouseregs r;
    int33(r);
    r.ax = 0x0C;
    r.cx = 31;
    int33(r, mouse);
    setscript("wait 5\nshot a\nkey a\nmove 100 100\nwait 3\nshot b\ntype Hi\nclick 300 200\nshot c\n");
    // The game's loop: read input, then wait for the next tick or retrace
    // (a few virtual seconds: less than the end of the script allows).
    for (int i = 0; i < 400; ++i) {
        poll(pollkind::input);
        idle();
    }
    unsetenv("KELVORIN_SHOTS");
    std::vector<std::string> files;
    for (const char* n : {"a", "b", "c"}) {
        std::string path = dir + "/" + n + ".png";
        std::ifstream in(path, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::remove(path.c_str());
    }
    return files;
}

}  // namespace

TEST_F(machinedeterminism, thesamescriptgivesthesameframes) {
    std::string dir = ::testing::TempDir() + "kelvorin_det_" + std::to_string(getpid());
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    std::vector<std::string> first = run(dir), second = run(dir);
    rmdir(dir.c_str());
    ASSERT_EQ(first.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(first[i].empty()) << i;
        EXPECT_EQ(first[i], second[i]) << i;
    }
    EXPECT_NE(first[0], first[1]);  // things happened between the shots
    EXPECT_NE(first[1], first[2]);
}
