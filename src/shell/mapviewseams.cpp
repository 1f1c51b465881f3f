/*
 * Defines the shared table of hooks, each null at start.
 */
#include "shell/mapviewseams.h"

mapviewhooks mapviewseams;
