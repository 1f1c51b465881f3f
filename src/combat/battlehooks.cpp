/*
 * Holds the one shared hook table, with every hook empty.
 */
#include "combat/battlehooks.h"

battlehooks battleseams;
