// The picture of a group leaving its cell by a teleport, shared by the
// live spell and its replay to a watcher.
#pragma once

struct gamestate;
struct unitgroup;

// The view centres on the source; the whole view is drawn with the
// groups of one player on the source cell left out (the others' groups
// there stay), the leaving group's figure is drawn at the source in its
// race and the picture put in the map window; then the 3 x 3 cells around
// the source, as they are now, come in through a shrinking circle.
// sizewarning (when given) is said when the view's picture is not whole.
void playdeparture(gamestate& gs, const unitgroup& leaving, int race, int level, int row, int col, int leftout,
                   const char* sizewarning);
