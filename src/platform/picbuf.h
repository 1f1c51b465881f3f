// The shared picture buffer: every picture is decoded into it (unpack), and
// the platform layer and the screens use its start as scratch for a moment.
// Its contents are gone at the next unpack. It is never freed or moved, so
// its address may be kept: pictures are at most 640 x 480.
#pragma once

#include <cstdint>

constexpr uint32_t picbufstandard = 640 * 480 + 2000;  // 309,200 bytes

extern uint8_t* const picbuf;
extern const uint32_t picbufsize;
