// The game state's values the file's header holds, copied either way: the
// header and the game state name them alike.
#pragma once

#include <cstring>

// Copies a fixed list of fields from one object to another, by assignment for single values and
// per-player view positions, and by memcpy for the byte runs. As a template it needs only matching
// member names, so a field added here must exist in both types. Both sides need room for six
// players.
template <class To, class From>
void copyheaderfields(To& to, const From& from) {
    to.nplayers = from.nplayers;
    for (int p = 0; p < 6; ++p) {
        to.savedviewlevel[p] = from.savedviewlevel[p];
        to.savedviewrow[p] = from.savedviewrow[p];
        to.savedviewcol[p] = from.savedviewcol[p];
    }
    to.fromowner = from.fromowner, to.fromlevel = from.fromlevel;
    to.fromrow = from.fromrow, to.fromcol = from.fromcol;
    to.sellevel = from.sellevel, to.selrow = from.selrow, to.selcol = from.selcol;
    to.curplayer = from.curplayer;
    to.viewlevel = from.viewlevel, to.viewrow = from.viewrow, to.viewcol = from.viewcol;
    to.labourleft = from.labourleft, to.mineleft = from.mineleft;
    to.showmoves = from.showmoves, to.showmovescopy = from.showmovescopy;
    to.knowledgemode = from.knowledgemode, to.battledisplay = from.battledisplay;
    to.turn = from.turn;
    to.singlehuman = from.singlehuman;
    // Raw bytes are copied here without conversion, so the element types must match on both sides.
    std::memcpy(to.nextbook, from.nextbook, 5);
    std::memcpy(to.lastbook, from.lastbook, 5);
    std::memcpy(to.lastspell, from.lastspell, 5);
    to.surrender = from.surrender;
    // The size comes from the destination, so the source must be at least as large.
    std::memcpy(to.floorseed, from.floorseed, sizeof to.floorseed);
    std::memcpy(to.minimapmode, from.minimapmode, 5);
    std::memcpy(to.sliderlock, from.sliderlock, sizeof to.sliderlock);
    to.replayingspells = from.replayingspells;
}
