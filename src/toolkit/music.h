// The background music: every waiting loop calls musictick once a pass; it
// starts a random track of 2-4 whenever the drive falls silent, follows the
// door and the disc, and moves on at the end of a track. The end-of-game
// screens start tracks 5 and 6 with playmusic.
#pragma once

#include <cstdint>

#include "toolkit/cdpanel.h"

extern int32_t cdmusicok;    // a disc was read: music may play; cleared when the door opens
extern int32_t musicfailed;  // a background track failed to start: no more tries this run
extern int32_t cdpanelopen;  // the panel runs: no background track is started
extern uint8_t firstmusic;   // the first track played is 4, whatever was asked
extern uint8_t cdrefresh;    // the drive's state changed: the open panel redraws
extern uint8_t musicon;      // the music option

// The tick; acts only when cdtimer has run out.
void musictick(cdpanel& p);
// Starts a track; 0 draws a background track of 2-4 other than the current.
void playmusic(cdpanel& p, int32_t track);
// Stops the drive when it plays.
void stopmusic(cdpanel& p);

// Tests: every music global and the panel's state back to their load values.
void resetmusicfortest();
