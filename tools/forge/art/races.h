// The eight races and the extra side: their colours and looks, shared by
// the figures, badges, banners and end pictures.
#pragma once

#include "art/image.h"

namespace art {

constexpr int races = 8;

struct offset2 {
    int x = 0, y = 0;
};  // troll, human, berg, gakkar, nama, tarchon, advar, dwarf

// The player colour of a race (8: the extra side, white), 6-bit.
colour racecolour(int race);
// A light rim that keeps a dark race colour visible (gakkar's black).
colour racerim(int race);

}  // namespace art
