// A fresh headless machine for every test, and helpers to let virtual time
// pass.
#pragma once

#include <gtest/gtest.h>

#include "platform/machine/machine.h"

class machinetest : public ::testing::Test {
protected:
    void SetUp() override { machine::resetfortest(); }
    void TearDown() override { machine::resetfortest(); }
    // Polls (of the given kind) until us microseconds of machine time passed.
    static void runfor(uint64_t us, machine::pollkind kind = machine::pollkind::other) {
        uint64_t end = machine::nowus() + us;
        while (machine::nowus() < end) machine::poll(kind);
    }
};
