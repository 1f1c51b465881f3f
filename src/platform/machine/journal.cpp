// The run's journal: a line for each thing a test wants counted that the
// screen does not show (which screen took a key). Written only when
// KELVORIN_JOURNAL names a file.
#include <cstdio>
#include <cstdlib>

#include "platform/machine/machine.h"

namespace machine {

void journal(const char* line) {
    static FILE* file = [] {
        const char* name = std::getenv("KELVORIN_JOURNAL");
        return name && *name ? std::fopen(name, "w") : nullptr;
    }();
    if (!file) return;
    std::fprintf(file, "%s\n", line);
    std::fflush(file);
}

}  // namespace machine
