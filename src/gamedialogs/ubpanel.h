// The unit designer's panel: the costs, the turns the city needs, what the
// unit will be able to do, the designed figure in the design button, and
// the animated preview of the open category's item at (306, 234) under the
// overlay from anim\ubspr.spr.
#pragma once

#include <cstdint>
#include <string>

struct ubdlg;

constexpr int32_t emptypreview = 1000;
constexpr int32_t previewx = 306, previewy = 234, previeww = 254, previewh = 190;

struct designstats {
    int32_t attack = 0, defence = 0, hp = 0, moves = 0, combatmove = 0, range = 0, rangedattack = 0;
    int32_t hitchance = 0;
};
// The design's statistics from the item table and the player's magic level.
designstats statsofdesign(const ubdlg& u);
// Which preview the open category shows: an item, the race's wizard, or
// emptypreview.
int32_t previewnumber(const ubdlg& u);
// The animation file of a preview (items 0-80 but 20), "" for none.
std::string previewfile(int32_t n);
// The text of each panel label (0-10), as drawubpanel writes them; an
// empty text is not written.
void panellabeltext(const ubdlg& u, int label, char* out, int size);

void drawubpanel(ubdlg& u);
void drawdesign(ubdlg& u);
void loadpreview(int32_t n);
void steppreview(const ubdlg& u);
void freepreview();
// Reads the overlay and shows the empty preview (each opening).
void loadpreviewoverlay();
// For tests: whether an animation plays and how many pictures it has.
bool previewplaying();
int32_t previewpictures();
