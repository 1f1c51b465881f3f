#include "ai/aiseams.h"

#include "ai/deposits.h"
#include "ai/zones.h"
#include "world/seams.h"

void installaiseams() {
    worldseams.aimarkzoneseen = aimarkzoneseen;
    worldseams.aimarkzonemoved = aimarkzonemoved;
    worldseams.airesetzones = airesetzones;
    worldseams.aiforgetdeposit = aiforgetdeposit;
}
