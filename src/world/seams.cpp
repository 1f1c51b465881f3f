/*
 * Defines the one shared hook table, with each hook starting out empty.
 */
#include "world/seams.h"

worldhooks worldseams;
