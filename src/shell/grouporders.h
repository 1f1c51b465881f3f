// Orders for the selected group. A group led by a digging unit takes them
// from the order panel or its keys: 1 mine ('h'), 2 dig (space), 3 found a
// city ('j'), 4 clear the orders ('k'), 5 deselect (Esc). Any other group
// is regrouped through the units panel: space merge, 'h' split, 'j' clear
// the orders, 'k' skip, Esc close.
#pragma once

#include <cstdint>

struct gameframe;
struct gamestate;

// The order a key stands for with the order panel: 1-5, 0 for none.
int32_t orderpanelkey(uint8_t key);

// The orders of a digging group. Each refusal is sound 2 and one line; the
// group keeps its selection (its old orders are gone).
void diggingorder(gameframe& fr, int32_t order);
void minehere(gamestate& gs);
void foundcityorder(gamestate& gs);
// The units panel's command (0: run it under the pointer).
void stackorder(gameframe& fr, int32_t command);

// A group key while a group is selected (the key decides for a digging
// group; else the units panel runs with the key's command).
void groupkeycommand(gameframe& fr, uint8_t key);
// A click on the panel area (code 200).
void panelclick(gameframe& fr);
// Drops the selection with whichever panel is shown.
void dropgroupselection(gamestate& gs);
