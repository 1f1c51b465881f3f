// The direction letters of orders, paths and keys: '1'-'9' as on the
// numeric keypad ('8' row - 1, '2' row + 1, '4' column - 1, '6' column + 1
// and the diagonals between), 'u' one level up (level - 1), 'd' one down.
#pragma once

struct cellpos {
    int level = 0, row = 0, col = 0;
    bool operator==(const cellpos&) const = default;
};

// Is the letter a step ('1'-'9' but '5', 'u', 'd')?
bool isstepletter(char c);
// The cell one step away; any other letter leaves it where it is.
cellpos stepfrom(cellpos at, char direction);
// The keypad opposite ('9' and '1', '6' and '4', '3' and '7', '2' and '8').
char backstep(char direction);
bool onmap(cellpos at);
