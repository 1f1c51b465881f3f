#include "combat/unitrow.h"

#include "combat/battle.h"

void copyrow(battle&, unitrow& destination, const unitrow& source)
{
    if (&destination == &source)
        return;  // a row copied onto itself stays as it is
    destination = source;
}

void swaprows(battle& b, unitrow& a, unitrow& c)
{
    if (&a == &c)
        return;  // swapping a row with itself leaves it unchanged
    copyrow(b, b.swaprow, a);
    copyrow(b, a, c);
    copyrow(b, c, b.swaprow);
}

void setrowname(char (&buffer)[rownamesize], const char* name)
{
    // Item names may be longer than the card's line: cut them, keep the end mark.
    int i = 0;
    if (name) {
        for (; i < rownamesize - 1 && name[i] != '\0'; ++i)
            buffer[i] = name[i];
    }
    for (; i < rownamesize; ++i)
        buffer[i] = '\0';
}
