// The mine command of the main screen ('M'): the prompt panel, the pick of
// a mine cell on the map (the target picker's loop, with the view keys),
// the rule's answer (rules/minecommand.h) with its sound or warning, and
// the workforce and screen brought up to date.
#pragma once

#include <cstdint>

struct gameframe;
struct targetpicker;

void minecommand(gameframe& fr);
// Picks until a cell passes or the pick is cancelled, with so many free
// workers.
void pickmines(targetpicker& picker, int32_t freeworkers);
