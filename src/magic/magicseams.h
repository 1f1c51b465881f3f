// Where magic meets the main screen above it. The pickers and the spells
// redraw the map window, the minimaps and the info panel, scroll the view
// and change the viewed level; all of that belongs to the shell, which fills
// this table at start-up. A hook left empty is skipped, so magic runs alone
// in its tests.
#pragma once

#include <cstdint>
#include <memory>

struct gamestate;

struct magichooks {
    // The map window: terrain into the view buffer, units over it and the
    // window put on the screen; the window alone.
    void (*drawterrain)(gamestate& gs) = nullptr;
    void (*drawunits)(gamestate& gs) = nullptr;
    void (*putwindow)(gamestate& gs) = nullptr;
    // The minimaps, the view frame and the info panel.
    void (*drawminimap)(gamestate& gs) = nullptr;
    void (*drawlevelmaps)(gamestate& gs) = nullptr;
    void (*drawviewframe)(gamestate& gs, int col, int row) = nullptr;
    void (*drawinfopanel)(gamestate& gs) = nullptr;
    // Pictures of a few cells (see the shell's map pictures): the rectangle
    // cut to the window, or none.
    std::unique_ptr<uint8_t[]> (*drawregion)(gamestate& gs, int specialcol, int specialrow, int& width,
                                             int& height, int& firstcol, int& firstrow, int mode) = nullptr;
    void (*drawspellarea)(gamestate& gs, uint8_t* target, int side, int radius, int col, int row) = nullptr;
    // Moves the view by whole cells and redraws; edgescroll is raised
    // around it when the pointer's edge asks for the step.
    void (*scrollview)(gamestate& gs, int dx, int dy) = nullptr;
    uint8_t* edgescroll = nullptr;
    // The viewed level with its floor grid, label and redraw.
    void (*setviewlevel)(gamestate& gs, int level) = nullptr;
    void (*makefloorgrid)(int32_t seed) = nullptr;
    void (*writemainlabel)(gamestate& gs, int i, const char* text) = nullptr;
    // The selection dropped with its units and order panels.
    void (*deselect)(gamestate& gs) = nullptr;
    // One step of the view's cell animations.
    void (*stepviewanims)(gamestate& gs) = nullptr;
    // A map tile (0-26) drawn into a picture at (x, y), with its offsets.
    void (*drawtile)(int tile, uint8_t* picture, int w, int h, int x, int y) = nullptr;
    // A spell taking effect for the current player (not a replay of one):
    // its school (0 earth, 1 summoning, 2 transport, 3 vision) and number.
    // Filled by long runs that count the spells; the game leaves it empty.
    void (*spellcast)(gamestate& gs, int school, int spell) = nullptr;
};

extern magichooks magicseams;

// Calls through the table, skipping an empty hook.
namespace shellcall {
void drawterrain(gamestate& gs);
void drawunits(gamestate& gs);
void putwindow(gamestate& gs);
void drawminimap(gamestate& gs);
void drawlevelmaps(gamestate& gs);
void drawviewframe(gamestate& gs, int col, int row);
void drawinfopanel(gamestate& gs);
std::unique_ptr<uint8_t[]> drawregion(gamestate& gs, int specialcol, int specialrow, int& width, int& height,
                                      int& firstcol, int& firstrow, int mode);
void drawspellarea(gamestate& gs, uint8_t* target, int side, int radius, int col, int row);
void scrollview(gamestate& gs, int dx, int dy);
void edgescrollview(gamestate& gs, int dx, int dy);
void setviewlevel(gamestate& gs, int level);
void makefloorgrid(int32_t seed);
void writemainlabel(gamestate& gs, int i, const char* text);
void deselect(gamestate& gs);
void stepviewanims(gamestate& gs);
// The recorded sightings of other players' groups (the turn rules').
void drawsightings(gamestate& gs);
void drawtile(int tile, uint8_t* picture, int w, int h, int x, int y);
// The spellcast hook, for a spell cast now (a replay's is skipped).
void notecast(gamestate& gs, int school, int spell);
// Terrain, sightings and units: the redraw after most effects.
void drawmap(gamestate& gs);
// The three minimaps with the view frame at the origin.
void drawmaps(gamestate& gs);
}  // namespace shellcall
