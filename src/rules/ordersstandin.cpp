#include "rules/ordersstandin.h"

void runorders(gamestate&) {}
