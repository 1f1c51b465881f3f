#include <cstdio>

int main() {
    std::printf("\nInitializing Kelvorin V1.11...");
    std::printf("\nExiting Kelvorin...\n");
    return 0;
}
