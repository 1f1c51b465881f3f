// Kelvorin: the game (shell/startup.h), or with the word "testcard" the
// test card (shell/testcard.h).
#include <cstdio>
#include <cstring>

#include "platform/machine/machine.h"
#include "shell/say.h"
#include "shell/startup.h"
#include "shell/testcard.h"

namespace {

bool hasword(int argc, char** argv, const char* word) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], word) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!machine::boot()) {
        say("\nERROR: Video mode did not set correctly!");
        // The README this edition ships, which says what a window needs.
        say("\nPlease refer to README.md for possible solutions.");
        machine::dosexit(1);
    }
    if (hasword(argc, argv, "testcard")) testcardmain(argc, argv);
    gamemain(argc, argv);
}
