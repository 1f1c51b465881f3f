#include "platform/picbuf.h"

namespace {
// Static storage: the buffer cannot fail to be had, and it outlives every user.
uint8_t storage[picbufstandard];
}  // namespace

uint8_t* const picbuf = storage;
const uint32_t picbufsize = picbufstandard;
