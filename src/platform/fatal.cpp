#include "platform/fatal.h"

#include <cstdio>

#include "platform/machine/machine.h"

void fatalopen(const char* name) {
    std::printf("\nError opening %s", name);
    std::fflush(stdout);
    machine::dosexit(1);
}

void fatalalloc(const char* name) {
    std::printf("\nError allocating %s", name);
    std::fflush(stdout);
    machine::dosexit(1);
}
