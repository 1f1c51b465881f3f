// The end-of-game pictures (dlgs\<race>.fin for a victory, dlgs\lose.fin
// for the defeat) and the replay notice (dlgs\playing.fin).
//
// An end picture is 640 x 480; it slides into the band y 120-359, showing
// rows 101-340 (victory) or 121-360 (defeat) at last, and its text is
// revealed over a dark area kept free of art: victory x 60-630, rows
// 121-296; defeat x 70-640, rows 161-311.
#pragma once

#include "art/image.h"
#include "palette.h"

namespace art {

// Each end picture comes with its own palette.
frame victorypicture(int race, forge::palette& pal);
frame defeatpicture(forge::palette& pal);
frame replaynotice();  // fits 450 x 50; x and y are its place in that area

}  // namespace art
