/*
 * Writes readme.txt, one line saying what the data is.
 */
#include "forge.h"

FORGE_STEP(readme) { out.write("readme.txt", "Kelvorin game data, made by the forge.\n"); }
