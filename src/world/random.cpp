#include "world/random.h"

int32_t randomseed = 31419;

int32_t mulmod(int32_t a, int32_t b) {
    // Below the modulus both ways agree, and the one product is quicker.
    if (a >= 0 && a < randommodulus && b >= 0 && b < randommodulus)
        return int32_t(int64_t(a) * b % randommodulus);
    int32_t a1 = a / 10000, a0 = a % 10000;
    int32_t b1 = b / 10000, b0 = b % 10000;
    return (((a0 * b1 + a1 * b0) % 10000) * 10000 + a0 * b0) % randommodulus;
}

void seedrandom(int32_t s) { randomseed = s; }

int32_t randomint(int32_t n) {
    randomseed = (mulmod(randomseed, randommultiplier) + 1) % randommodulus;
    if (n <= 0) return 0;
    // In double: single precision would round a seed near 10^8 up to 1.0
    // and return n itself.
    return static_cast<int32_t>(static_cast<double>(randomseed) / randommodulus * n);
}
