// A unit's figure drawn into a picture buffer for a dialog: engineers as
// their machine, crew items alone and 16 pixels lower, every other unit
// from body, weapon, armour and mount 4 pixels higher. Interim: stands in
// for the shared unit-figure helper until it joins the platform layer.
#pragma once

#include <cstdint>

struct groupmember;

// look: body, main item, armour, mount.
void dialogfigure(const uint8_t look[4], uint8_t* buffer, int32_t w, int32_t h, int32_t x, int32_t y,
                  uint32_t flags);
void memberfigure(const groupmember& m, uint8_t* buffer, int32_t w, int32_t h, int32_t x, int32_t y,
                  uint32_t flags);
