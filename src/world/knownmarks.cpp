/*
 * Walks a box of one player's cells and aborts the program at the first unmarked one whose letter
 * is not 'c'.
 */
#include "world/knownmarks.h"

#include <cstdio>
#include <cstdlib>

void stopifunmarked(const knownmarks& marks, const levelgrid* map, int p, int l0, int l1, int r0, int r1, int c0,
                    int c1) {
    for (int l = l0; l <= l1; ++l)
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const uint8_t k = map[l][r][c].known[p];
                // Column 70 is bit 6 of word 1.
                if (marks.bits[p][l][r][c >> 6] >> (c & 63) & 1 || k == knownplain) continue;
                std::fprintf(stderr, "unmarked letter %d of player %d at level %d row %d column %d\n", k, p, l, r, c);
                std::abort();
            }
}
