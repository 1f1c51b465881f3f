#include <vector>

#include "machinetest.h"

using namespace machine;

class machinemouse : public machinetest {};

namespace {

struct event {
    uint16_t events, buttons, x, y;
    bool operator==(const event&) const = default;
};
std::vector<event> got;
void recordmouse(uint16_t e, uint16_t b, uint16_t x, uint16_t y) { got.push_back({e, b, x, y}); }

mouseregs call(uint16_t ax, uint16_t cx = 0, uint16_t dx = 0, mousehandler h = nullptr) {
    mouseregs r;
    r.ax = ax;
    r.cx = cx;
    r.dx = dx;
    int33(r, h);
    return r;
}

// The driver set up as the game sets it up.
void startdriver() {
    ASSERT_EQ(call(0).ax, 0xFFFF);
    call(4, 0, 0);
    call(7, 0, 5088);
    call(8, 0, 3808);
    call(0x0F, 1, 2);
    call(0x0C, 31, 0, recordmouse);
    got.clear();
}

}  // namespace

TEST_F(machinemouse, eventsreachthehandlerateachpoll) {
    startdriver();
    struct row {
        int x, y;
        unsigned buttons;
        event want;
    };
    const std::vector<row> cases = {
        {10, 20, 0, {1, 0, 80, 160}},          // a move
        {10, 20, 1, {2, 1, 80, 160}},          // left down
        {11, 20, 1, {1, 1, 88, 160}},          // drag
        {11, 20, 0, {4, 0, 88, 160}},          // left up
        {11, 20, 2, {8, 2, 88, 160}},          // right down
        {12, 21, 0, {1 | 16, 0, 96, 168}},     // right up while moving
        {639, 479, 0, {1, 0, 5088, 3808}},     // clamped to the range
        {-5, 900, 0xFF, {1 | 2 | 8, 3, 0, 3808}},  // only the two buttons
    };
    for (const row& c : cases) {
        got.clear();
        mouseevent(c.x, c.y, c.buttons);
        EXPECT_TRUE(got.empty());
        poll(pollkind::input);
        ASSERT_EQ(got.size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(got[0], c.want) << c.x << "," << c.y;
    }
    got.clear();
    mouseevent(0, 900, 3);  // nothing changed: no event
    poll();
    EXPECT_TRUE(got.empty());
}

TEST_F(machinemouse, setpositionclampsandreadsback) {
    startdriver();
    call(4, 6000, 100);
    mouseregs r = call(3);
    EXPECT_EQ(r.cx, 5088);
    EXPECT_EQ(r.dx, 100);
    call(4, uint16_t(-8), 4000);
    r = call(3);
    EXPECT_EQ(r.cx, 0);
    EXPECT_EQ(r.dx, 3808);
    poll();
    EXPECT_TRUE(got.empty());  // setting the position is not an event
}

TEST_F(machinemouse, eventmaskfilters) {
    ASSERT_EQ(call(0).ax, 0xFFFF);
    call(0x0C, 2 | 4, 0, recordmouse);  // buttons only
    got.clear();
    mouseevent(50, 50, 0);
    mouseevent(50, 50, 1);
    poll();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].events, 2);
}

TEST_F(machinemouse, resetdropsthehandler) {
    startdriver();
    call(0);
    mouseevent(100, 100, 1);
    poll();
    EXPECT_TRUE(got.empty());
}

TEST_F(machinemouse, absentdriveranswersnothing) {
    setmousepresent(false);
    EXPECT_FALSE(mousepresent());
    EXPECT_EQ(call(0).ax, 0);
    call(0x0C, 31, 0, recordmouse);
    got.clear();
    mouseevent(100, 100, 1);
    poll();
    EXPECT_TRUE(got.empty());
    mouseregs r = call(3);
    EXPECT_EQ(r.ax, 3);  // registers come back as they went
    setmousepresent(true);
    EXPECT_EQ(call(0).ax, 0xFFFF);
}

TEST_F(machinemouse, nothingwhileinterruptsareoff) {
    startdriver();
    mouseevent(1, 1, 1);
    disableinterrupts();
    poll(pollkind::input);
    EXPECT_TRUE(got.empty());
    enableinterrupts();
    poll(pollkind::input);
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(machinemouse, aclickbetweentwopollsisseenpressedfirst) {
    startdriver();
    mouseevent(40, 40, 1);
    mouseevent(40, 40, 0);
    mouseevent(40, 40, 2);
    mouseevent(40, 40, 0);
    // What the buttons read after each poll: each button changes once.
    std::vector<uint16_t> buttons;
    for (int k = 0; k < 3; ++k) {
        poll();
        buttons.push_back(call(3).bx);
    }
    EXPECT_EQ(buttons, (std::vector<uint16_t>{1, 2, 0}));
    // A press with a move after it comes whole: only a second change of a
    // button waits.
    got.clear();
    mouseevent(41, 40, 1);
    mouseevent(42, 40, 1);
    poll();
    EXPECT_EQ(got.size(), 2u);
}
