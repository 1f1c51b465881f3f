#include "platform/fatal.h"

#include <cstdio>
#include <string>

#include "platform/machine/machine.h"

void fatalexit(const char* text, int code) {
    // The window, the sound and the CD go first, so nothing runs on while
    // the message is read.
    machine::shutdown();
    std::fputs(text, stdout);
    std::fflush(stdout);
    machine::dosexit(code);
}

void fatalopen(const char* name) { fatalexit(("\nError opening " + std::string(name)).c_str(), 1); }

void fatalalloc(const char* name) { fatalexit(("\nError allocating " + std::string(name)).c_str(), 1); }

void flushdisks() {}
