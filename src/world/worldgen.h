// The world generator: rooms, tunnels, walls, farmland, ore, start sites and
// holes, written to ran.bin for setupnewgame (map kind 2).
#pragma once

#include <cstdint>
#include <vector>

struct worldparams {
    int rooms;   // R: rooms per level
    int veins;   // V: ore veins per metal and pockets per level
    int farms;   // F: farm clusters per level
    int firstlevel, lastlevel;  // levels in use
};
worldparams worldparamsfor(float s1, float s2, float s3, int levelschoice);

// Builds the terrain codes (5 x 75 x 75, level, row, column) into codes.
// False when a draw loop hit its bound (the data cannot hold the request).
bool buildworld(std::vector<int16_t>& codes, float s1, float s2, float s3, int nplayers,
                int extracities, int levelschoice);

// Builds the world and writes ran.bin ("wb", then flushed to disk). False
// when the world could not be built or the file not written: the caller
// warns and goes back to the start menu; ran.bin is then not to be read.
bool generateworld(float s1, float s2, float s3, int nplayers, int extracities,
                   int levelschoice);

constexpr int worldfilesize = 5 * 75 * 75 * 2;
