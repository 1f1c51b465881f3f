// The sound layer's own view of the bank file (inside the layer only).
#pragma once

#include <cstdint>

void freesoundindex();
// The checked place of sound id in the bank: false for an unknown id or an
// image that does not lie inside the file after the index.
bool soundimage(int32_t id, int32_t& offset, int32_t& length);
// Reads one image from the bank into buffer.
bool readsoundimage(int32_t offset, int32_t length, uint8_t* buffer);
