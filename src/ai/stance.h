// Stance and budget: once a turn the computer player lets its threat scores
// decay, surveys its zones, chooses peace or war (or war on one player) and
// turns the stance into the five budget shares of its player record.
#pragma once

struct aiplayer;
struct gamestate;

// Decay, survey, stance, budget (once per computer turn).
void aiassessturn(aiplayer& ai, gamestate& gs);
// Sets stance and targetplayer from the threat scores (the per-player city
// lists tell who still has a city).
void aichoosestance(aiplayer& ai, gamestate& gs);
// Writes production, research, mining, city level and magic shares.
void aisetbudget(aiplayer& ai);
