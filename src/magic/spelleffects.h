// The spell-effects object and the effect routines of the four schools.
// The human spell casting and the computer players call the same routines
// with the current player as the caster; the replays of other humans call
// them again (while gs.replayingspells is 1) to show what they saw.
#pragma once

#include <cstdint>
#include <vector>

struct gamestate;
struct city;
struct mapevent;

// What a replay puts back once it has been played: a touched cell as the
// live spells left it.
struct cellsnapshot {
    const mapevent* event = nullptr;  // the event whose play it ends
    uint8_t level = 0, row = 0, col = 0;
    int16_t terrain = 0, display = 0, metal = 0;
    uint8_t claim = 0, owner = 0, mapcolour = 0;
};

struct spelleffects {
    gamestate* gs = nullptr;
    std::vector<cellsnapshot> snapshots;  // of the replay under way
    const mapevent* snapshotlist = nullptr;  // the first event of the list they keep
};

void initspelleffects(spelleffects& fx, gamestate* gs);

// Earth spells 0-10 at a cell; 11 puts back a recorded change of a city
// cell (replays only).
void castearth(spelleffects& fx, int spell, int level, int row, int col);
// Transport spells 1-8 from one cell to another (7 hands over to
// transferresource).
void casttransport(spelleffects& fx, int spell, int sl, int sr, int sc, int dl, int dr, int dc);
void transferresource(spelleffects& fx, int sl, int sr, int sc, int dl, int dr, int dc);
// 50 people from one of the caster's cities to another.
void movepopulation(spelleffects& fx, int sl, int sr, int sc, int dl, int dr, int dc);
// Vision spells 0-12 and 14 (10 ignores the cell; 13 does nothing).
void castvision(spelleffects& fx, int spell, int level, int row, int col);
// Creature 81 + spell arrives in the city on the cell.
void castsummon(spelleffects& fx, int spell, int level, int row, int col);

// The reach of the area spells, in cells from the target (0 for the others).
int visionreach(int spell);
// The rectangle of the 3 x 3 picture around a target that the earth
// spells reveal: the part of the picture (x, y, w, h) and its screen corner.
struct revealrect {
    int x = 0, y = 0, w = 0, h = 0, sx = 0, sy = 0;
};
revealrect earthrevealrect(const gamestate& gs, int col, int row, int width, int height, int firstcol, int firstrow);

// Replays and watchers.
void undoearthevent(spelleffects& fx, int spell, int level, int row, int col);
void undotransferevent(spelleffects& fx, int level, int row, int col);
void transfrompb(spelleffects& fx, int level, int row, int col);
void transtopb(spelleffects& fx, int level, int row, int col);
void transferpb(spelleffects& fx, int level, int row, int col);
void shakecell(spelleffects& fx, int level, int row, int col);
// The shaking tile's amplitude in a frame (0-59).
int shakeamplitude(int frame);
void playeye(spelleffects& fx, int level, int row, int col);
// The first living human who sees the cell now becomes the viewing player:
// his index, or 255.
int findwatcher(spelleffects& fx, int level, int row, int col);
// As findwatcher, and the view moves to the cell for him: his index or -1.
int showtowatcher(spelleffects& fx, int level, int row, int col);

// The watcher's replay at the start of his turn (the turn rules walk his
// list): one event taken back (the cell as he last saw it), one played
// again for his eyes only, and at the end every touched cell put back as
// the live spells left it.
void undomapevent(gamestate& gs, mapevent& e);
void playmapevent(gamestate& gs, mapevent& e);
void finishmapevents(gamestate& gs);
