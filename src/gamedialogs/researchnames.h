// The research dialog's rows and the names of the levels both it and the
// breakthrough notice show. Rows: weapons, engines, cave living, earth
// magic, monsters, teleportation, scrying.
#pragma once

#include <string>

constexpr int researchrows = 7;
extern const int researchrowarea[researchrows];
// The row that shows an area.
int researchrowof(int area);
// "Mesolithic      (0)": the name left in 16 columns, then the level.
std::string paddedlevelname(int area, int level);
