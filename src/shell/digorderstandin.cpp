/*
 * Plots a straight dig order by stepping a local row and column from the group to the target, and
 * stores the string on the group. From row 10, column 10 to row 8, column 13 the steps are 9, 9
 * and 6, giving "x9x9x6e" with a counted length of 6. The result then depends on the first square
 * alone.
 */
#include "shell/digorderstandin.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "world/gamestate.h"

int standinplotdigorder(gamestate& gs, unitgroup& g, int trow, int tcol) {
    // Tested before clearorders, so a target off the map leaves the group's old orders in place.
    if (trow < 0 || trow >= maprows || tcol < 0 || tcol >= mapcols) return 0;
    clearorders(g);
    int row = g.row, col = g.col;
    // Two characters a square; diagonal steps cover both distances at once, so the longer one
    // counts.
    const int n = 2 * std::max(std::abs(trow - row), std::abs(tcol - col));
    std::string s;
    while (int(s.size()) < n) {
        char d = col < tcol && row > trow   ? '9'
                 : col > tcol && row > trow ? '7'
                 : col < tcol && row < trow ? '3'
                 : row < trow && col > tcol ? '1'
                 : col < tcol               ? '6'
                 : row < trow               ? '2'
                 : col > tcol               ? '4'
                                            : '8';
        s += 'x';
        s += d;
        if (d == '7' || d == '8' || d == '9') --row;
        if (d == '1' || d == '2' || d == '3') ++row;
        if (d == '7' || d == '4' || d == '1') --col;
        if (d == '9' || d == '6' || d == '3') ++col;
    }
    s += 'e';
    setorders(g, s.c_str(), int(s.size()));
    g.orderlength = uint8_t(std::min(n, 255));
    if (n == 0 || !gs.map) return 0;
    int r1 = g.row, c1 = g.col;
    const char first = s[1];
    if (first == '7' || first == '8' || first == '9') --r1;
    if (first == '1' || first == '2' || first == '3') ++r1;
    if (first == '7' || first == '4' || first == '1') --c1;
    if (first == '9' || first == '6' || first == '3') ++c1;
    if (!onmap(g.level, r1, c1)) return 1;
    const int16_t t = gs.map[g.level][r1][c1].terrain;
    return (t >= 900 || t == 1 || (t >= 11 && t <= 13) || (t >= 23 && t <= 25)) ? 0 : 1;
}
