#include "machinetest.h"
#include "platform/machine/timing.h"

using namespace machine;

class machineretrace : public machinetest {};

TEST_F(machineretrace, retracekendsatkplushalfoversixty) {
    struct row {
        uint64_t t;
        uint64_t endsby;
        bool in;
    };
    // Retrace 0 ends at 8333.3 us, retrace 1 at 25000 us; each pulse lasts
    // retracepulseus before its end.
    for (row c : {row{0, 0, false}, row{5333, 0, false}, row{5334, 0, true}, row{8333, 0, true},
                  row{8334, 1, false}, row{22000, 1, true}, row{24999, 1, true}, row{25000, 2, false},
                  row{1000000, 60, false}, row{991666, 59, true}, row{991667, 60, false}}) {
        EXPECT_EQ(retraceendsby(c.t), c.endsby) << c.t;
        EXPECT_EQ(inretrace(c.t), c.in) << c.t;
    }
    EXPECT_EQ(nextretraceedge(0), 5334u);
    EXPECT_EQ(nextretraceedge(5334), 8334u);
    EXPECT_EQ(nextretraceedge(8334), 22000u);
}

TEST_F(machineretrace, statusbitsfollowthetime) {
    // Reading 0x3DA is a poll: each read lets 1 ms pass.
    int edges = 0;
    uint8_t last = inport(0x3DA);
    while (nowus() < 1000000) {
        uint8_t s = inport(0x3DA);
        EXPECT_EQ((s >> 3) & 1, s & 1);  // display disabled during the retrace
        EXPECT_EQ(bool(s & 8), inretrace(nowus()));
        if ((last & 8) && !(s & 8)) ++edges;
        last = s;
    }
    EXPECT_EQ(edges, 60);
}

TEST_F(machineretrace, awaitforthenextretraceendsjustafterit) {
    // The shape of a retrace wait: until the bit is set, then until it clears.
    for (int k = 0; k < 5; ++k) {
        while (!(inport(0x3DA) & 8)) idle();
        while (inport(0x3DA) & 8) idle();
        uint64_t end = (uint64_t(2 * k + 1) * 25000 + 2) / 3;
        EXPECT_GE(nowus(), end);
        EXPECT_LE(nowus(), end + 1000);
        EXPECT_EQ(retraceendsby(nowus()), uint64_t(k + 1));
    }
}

TEST_F(machineretrace, sixtyretracesasecondalsowithinterruptsoff) {
    disableinterrupts();
    runfor(1000000);
    EXPECT_EQ(retracecount(), 60u);
    enableinterrupts();
}
