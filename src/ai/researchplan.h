// The research plan: how a computer player divides its research between
// the seven areas, from its temperament, focus, stance and levels.
#pragma once

struct aiplayer;

// Rewrites the seven fractions of the player's research record; may move
// the research focus, set researchdone and hand the research share to
// production once every area is at level 5. Leaves the record's fresh
// breakthrough alone.
void aiplanresearch(aiplayer& ai);

// Passes of the random choice before it gives up on the final rule.
constexpr int researchchoicepasses = 1000;
