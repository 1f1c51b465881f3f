// The forge's program: runs every registered step into the data folder.
#include "forge.h"

#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: forge DATADIR\n");
        return 2;
    }
    forge::output out{argv[1]};
    std::filesystem::create_directories(out.root);
    try {
        forge::runall(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "forge: %s\n", e.what());
        return 1;
    }
    return 0;
}
