/*
 * Defines the one shared hook table; every hook starts empty.
 */
#include "rules/rulesseams.h"

ruleshooks rulesseams;
