/*
 * Advances one shared seed and scales its low 16 bits to the range.
 */
#include "platform/fastrandom.h"

int32_t fastseed = 0x1234;

int32_t fastrandom(int32_t n) {
    fastseed = int32_t(uint32_t(fastseed) * 171u + 18999u);
    return int32_t((int64_t(n) * (fastseed & 0xFFFF)) >> 16);
}
