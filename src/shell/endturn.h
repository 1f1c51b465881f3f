// The end of a turn and of the game: the autosave, the closing checks, the
// next player (passing the last adds a turn), the message to a player who
// has been eliminated, the end screens, and the start of the next player's
// turn. A computer player's turn is over when its start of turn is, so
// computer turns follow one another here, in a loop, until a human's turn
// begins or the game ends.
#pragma once

struct gameframe;
struct gamestate;

// Ends the current player's turn and starts the next human's. false when
// the game has ended (the end screen shown): the main loop stops.
bool endturn(gameframe& fr);

// Counts over the playing sides (the extra side is not one).
int livingcount(const gamestate& gs);
bool anyhumanalive(const gamestate& gs);
// The highest-numbered living player, -1 when none.
int highestliving(const gamestate& gs);
