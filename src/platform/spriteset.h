// Sprite sets ("sprites", the .spr files): the magic, a 768-byte palette, an
// i32 count, then per frame five i32 (x offset, y offset, width, height,
// data size) and the frame's run-length rows. A set is read whole into
// memory; its palette becomes the game palette.
#pragma once

#include <cstdint>
#include <vector>

struct spriteframe {
    int8_t x = 0, y = 0;        // offsets, added by the callers
    uint8_t w = 0, h = 0;       // 1-255 each
    std::vector<uint8_t> data;  // the run-length rows
};

// Reads a set. False, with frames empty and the game palette untouched,
// when the file is missing or damaged: a count the file cannot hold, an
// offset outside -128..127, a size outside 1..255, data past the end of the
// file, or rows that do not cover w pixels exactly in h rows.
bool loadsprites(const char* name, std::vector<spriteframe>& frames);
// A set the game cannot go on without: a missing or damaged one ends the
// game with fatalopen(name). At least minframes frames must be there.
std::vector<spriteframe> needsprites(const char* name, int32_t minframes = 1);
void freesprites(std::vector<spriteframe>& frames);
