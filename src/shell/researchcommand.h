// The research command ('r'): the research dialog over the whole screen,
// its shares written back to the current player's research when it closes.
#pragma once

struct gameframe;

void researchcommand(gameframe& fr);
