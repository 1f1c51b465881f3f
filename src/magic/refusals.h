// The refusals of the spell casting and the pickers: one line each in the
// warning box (the forge sizes the box for the longest).
#pragma once

#include <cstddef>

namespace refusal {

// The lines are sorted by their text in byte order, not by name, which is why the one in lowercase
// stands last. A new line must also be added to the array below, or code that goes through the
// array will miss it.
inline constexpr const char* areaabove = "Area above hole cannot have resources";
inline constexpr const char* areabelow = "Area below hole cannot have resources";
// The answer to a hole down from level 4, as digsurface is to a hole up from level 0.
inline constexpr const char* digdeeper = "Cannot dig any deeper";
inline constexpr const char* dighole = "Cannot dig hole";
inline constexpr const char* digoffmap = "Cannot dig off map";
inline constexpr const char* digopen = "Cannot dig open space";
inline constexpr const char* digsurface = "Cannot dig to the surface";
inline constexpr const char* godeeper = "Cannot go deeper";
inline constexpr const char* gosurface = "Cannot go to the surface";
inline constexpr const char* oneturn = "City must be owned for one turn";
inline constexpr const char* toolarge = "Group too large";
inline constexpr const char* magictoolow = "Magic Too Low";
// For metal whose base is not a poor or medium one; a cell without metal gets the empty refusal
// instead.
inline constexpr const char* unmined = "Must be poor or medium unmined deposit";
inline constexpr const char* friendlyforces = "Must have friendly forces on target";
inline constexpr const char* friendlyunit = "Must have friendly unit occupying target";
inline constexpr const char* notenoughmagic = "Not enough magic";
// For the picked cell of a hole; areaabove and areabelow speak of the cell at its other end.
inline constexpr const char* noresources = "Target cannot contain resources";
inline constexpr const char* mobility = "Target group must have remaining mobility";
inline constexpr const char* city = "Target must be a city.";
// Answers the test of the known mark, while enemygroup answers an empty cell or the player's own
// group.
inline constexpr const char* enemyunseen = "Target must be a enemy group";
inline constexpr const char* friendlycity = "Target must be a friendly city";
inline constexpr const char* friendlygroup = "Target must be a friendly group";
inline constexpr const char* resource = "Target must be a resource";
inline constexpr const char* enemygroup = "Target must be an enemy group";
inline constexpr const char* food = "Target must be food";
inline constexpr const char* mapped = "Target must be mapped";
inline constexpr const char* minedmetal = "Target must be mined metal";
// Shared by the open cell and dig target rules.
inline constexpr const char* samelevel = "Target must be on the same level";
inline constexpr const char* open = "Target must be open";
inline constexpr const char* poorfood = "Target must be poor or medium food";
inline constexpr const char* stone = "Target must be stone";
inline constexpr const char* occupied = "Target occupied";
inline constexpr const char* toomanyunits = "Too many units in city";
inline constexpr const char* noprevious = "no previous spell";

// Every one of them.
inline constexpr const char* all[] = {
    areaabove, areabelow, digdeeper, dighole, digoffmap, digopen, digsurface, godeeper, gosurface, oneturn,
    toolarge, magictoolow, unmined, friendlyforces, friendlyunit, notenoughmagic, noresources, mobility, city,
    enemyunseen, friendlycity, friendlygroup, resource, enemygroup, food, mapped, minedmetal, samelevel, open,
    poorfood, stone, occupied, toomanyunits, noprevious,
};
// Bytes of the array over bytes of one pointer, 34 at present; it follows the array when lines are
// added.
inline constexpr size_t count = sizeof all / sizeof all[0];

}  // namespace refusal
