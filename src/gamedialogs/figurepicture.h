// A unit drawn over an image of a dialog's picture set: the image unpacked
// into the shared picture buffer, the figure drawn into it, the buffer put
// on the screen at the image's place.
#pragma once

#include <cstdint>

#include "platform/unitfigure.h"
#include "toolkit/dialog.h"

// The figure goes at (fx, fy) of the image from its row skip on, in a
// picture cut rows shorter. Nothing for an image the set lacks.
void putfigureimage(dialog& d, int image, const unitlook& look, int32_t fx, int32_t fy, uint32_t flags,
                    int32_t skip = 0, int32_t cut = 0);
