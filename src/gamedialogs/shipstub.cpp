/*
 * Appends a shipment of people to the current player's list, with turnsleft at its default.
 */
#include "gamedialogs/shipstub.h"

#include "world/gamestate.h"

popshipment& addpopshipment(gamestate& gs, int sl, int sr, int sc, int dl, int dr, int dc, int32_t citizens) {
    int p = gs.curplayer;
    owned<popshipment> s = makeowned<popshipment>();
    s->citizens = citizens;
    s->destlevel = uint8_t(dl), s->destrow = uint8_t(dr), s->destcol = uint8_t(dc);
    s->sourcelevel = uint8_t(sl), s->sourcerow = uint8_t(sr), s->sourcecol = uint8_t(sc);
    // The list owns the record; the reference returned is to that same record.
    return *appendnode(gs.popshiphead[p], gs.popshiptail[p], gs.popshipcursor[p], std::move(s))->object;
}
