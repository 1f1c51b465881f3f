#include "ai/strikes.h"

// Still to come: every routine here leaves the group without orders.
void aistrikegroups(aiplayer&, gamestate&, unitgroup&) {}
void aistrikecities(aiplayer&, gamestate&, unitgroup&) {}
void aiexplore(aiplayer&, gamestate&, unitgroup&) {}
void airaidzones(aiplayer&, gamestate&) {}
