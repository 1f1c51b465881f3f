// The cell information command ('i'): the player picks a cell he has
// mapped and is told what ground it is.
#pragma once

struct gameframe;

void cellinfocommand(gameframe& fr);
