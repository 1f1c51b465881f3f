/*
 * Creates shipments for the current player: each is given its route and countdown, then appended
 * to that player's own list. The city test stands apart and reads only the map.
 */
#include "rules/shipments.h"

#include "world/gamestate.h"

bool iscityof(const gamestate& gs, int p, int level, int row, int col) {
    // Must come before the map is indexed.
    if (!onmap(level, row, col)) return false;
    const mapcell& m = gs.map[level][row][col];
    // Cells other than cities can have an owner too, so both tests count.
    return m.terrain == terraincity && m.owner == p;
}

namespace {

// A template because the two shipment structs share field names but no base.
template <class S>
void setroute(S& s, int sl, int sr, int sc, int dl, int dr, int dc) {
    s.turnsleft = shipmentturns;
    s.sourcelevel = uint8_t(sl), s.sourcerow = uint8_t(sr), s.sourcecol = uint8_t(sc);
    s.destlevel = uint8_t(dl), s.destrow = uint8_t(dr), s.destcol = uint8_t(dc);
}

}  // namespace

popshipment& addpopshipment(gamestate& gs, int sl, int sr, int sc, int dl, int dr, int dc, int32_t citizens) {
    const int p = gs.curplayer;
    owned<popshipment> s = makeowned<popshipment>();
    setroute(*s, sl, sr, sc, dl, dr, dc);
    s->citizens = citizens;
    // The list owns the shipment from here; the reference lasts only as long as its node.
    return *appendnode(gs.popshiphead[p], gs.popshiptail[p], gs.popshipcursor[p], std::move(s))->object;
}

unitshipment& addunitshipment(gamestate& gs, int sl, int sr, int sc, int dl, int dr, int dc, int body,
                              int item1, int item2, int item3, int upkeep) {
    const int p = gs.curplayer;
    owned<unitshipment> s = makeowned<unitshipment>();
    setroute(*s, sl, sr, sc, dl, dr, dc);
    // Body and items are cut to one byte each.
    s->unit.body = uint8_t(body);
    s->unit.item1 = uint8_t(item1);
    s->unit.item2 = uint8_t(item2);
    s->unit.item3 = uint8_t(item3);
    s->unit.upkeep = int16_t(upkeep);
    return *appendnode(gs.unitshiphead[p], gs.unitshiptail[p], gs.unitshipcursor[p], std::move(s))->object;
}
