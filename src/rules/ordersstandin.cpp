/*
 * Passes the 'n' key to startofturn, while runorders leaves the state untouched.
 */
#include "rules/ordersstandin.h"

#include "rules/startofturn.h"

void runorders(gamestate&) {}

void mapcommand(gamestate& gs, unsigned char key) {
    if (key == 'n') startofturn(gs);
}
