#include "ai/cities.h"

// Still to come: no seizing, no danger, no hold, no front.
void aiseizecities(aiplayer&, gamestate&, unitgroup&) {}
void aigrabresources(aiplayer&, gamestate&) {}
int aicityindanger(aiplayer&, gamestate&, city&) { return 0; }
int aiholdcity(aiplayer&, gamestate&, int, int, int, unitgroup&, int, int, int) { return 0; }
city* aichoosefrontcity(aiplayer&, gamestate&, city&) { return nullptr; }
