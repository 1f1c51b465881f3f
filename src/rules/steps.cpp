/*
 * Turns direction letters into moves on the map grid and back. Nothing here reads the world; cells
 * are passed and returned by value.
 */
#include "rules/steps.h"

#include "world/mapcell.h"

bool isstepletter(char c) { return (c >= '1' && c <= '9' && c != '5') || c == 'u' || c == 'd'; }

// Does no bounds check, so test the result with onmap before indexing. '9' from row 10, column 10
// gives row 9, column 11.
cellpos stepfrom(cellpos at, char d) {
    switch (d) {
    case '1': ++at.row, --at.col; break;
    case '2': ++at.row; break;
    case '3': ++at.row, ++at.col; break;
    case '4': --at.col; break;
    case '6': ++at.col; break;
    case '7': --at.row, --at.col; break;
    case '8': --at.row; break;
    case '9': --at.row, ++at.col; break;
    case 'u': --at.level; break;
    case 'd': ++at.level; break;
    default: break;
    }
    return at;
}

// Stepping by d and then by backstep(d) returns to the starting cell, also for letters that are no
// step.
char backstep(char d) {
    switch (d) {
    case '9': return '1';
    case '1': return '9';
    case '6': return '4';
    case '4': return '6';
    case '3': return '7';
    case '7': return '3';
    case '2': return '8';
    case '8': return '2';
    case 'u': return 'd';
    case 'd': return 'u';
    default: return d;
    }
}

bool onmap(cellpos at) {
    return at.level >= 0 && at.level < maplevels && at.row >= 0 && at.row < maprows && at.col >= 0 &&
           at.col < mapcols;
}
