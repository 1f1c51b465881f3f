// The test card's shown battle and end screens: a battle of forged items on
// a fixed seed, in which every kind of shot of the show is fired, and the
// victory and defeat screens with their texts.
#pragma once

struct mousestate;

// Fights and shows the battle; returns when the player has closed it.
void testcardbattle(mousestate& mouse);
// A race's victory screen, then the defeat screen, each closed by a key.
void testcardendings();
