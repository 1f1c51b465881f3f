// Fills the hooks through which the lower libraries reach the computer
// player: the world's zone marks (worldseams) and the turn rules' computer
// section (rulesseams). Called once at start-up beside the other seams.
#pragma once

void installaiseams();
