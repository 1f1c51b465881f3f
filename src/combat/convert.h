// Float to integer conversions of the battle: truncated toward zero, and
// held within range, since an out-of-range float conversion is undefined.
#pragma once

#include <cstdint>

inline int32_t truncint(float v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483520.0f)
        return 2147483647;
    if (v <= -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<int32_t>(v);
}

inline int16_t clamp16(int32_t v)
{
    if (v > 32767)
        return 32767;
    if (v < -32767)
        return -32767;
    return static_cast<int16_t>(v);
}

inline int16_t truncshort(float v) { return clamp16(truncint(v)); }
