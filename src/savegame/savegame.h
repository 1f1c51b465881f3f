// Saved games: the whole of a running game in one file, and back.
//
// A saved game is the game state's own values, the map, every per-player
// list (map changes, moves, battles and sightings to replay, cities, groups,
// shipments), the players with their research, and each computer player's
// memory, field by field, little-endian, packed, ended by the trailer
// 1234567890. savecodec.cpp holds the layout: each block's writer and reader
// side by side, so both move the same fields in the same order and widths.
//
// Saving encodes the game into memory first and then replaces the slot's
// file safely (a temporary file beside it, synced and renamed over it):
// a failed write leaves the slot as it was. Loading reads the file whole,
// decodes it into a separate image (saveimage.h) checking every count,
// index and size against its bounds and the records against the rules a
// running game keeps (imagecheck.cpp), and only then frees the running game
// and moves the image in; a refused file leaves the game, or the start
// menu, untouched.
//
// Slots: 0-9 are saver\savgame.0 to saver\savgame.9, 10 the autosave
// saver\autosave.000 (description "tam").
//
// Calls below: the world model (records, lists, constructors), the turn
// rules' records and their checks (invariants.h), and the computer
// player's object (initaiplayer keeping its stored letters,
// aiplayerissound). It fills no hook table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "savegame/saveimage.h"

struct gamestate;
struct spelleffects;

constexpr int32_t savetrailer = 1234567890;
constexpr size_t savefixedsize = 393926;  // header, tables and the map
constexpr size_t savemaxsize = 64u << 20;  // larger files are not games of ours
constexpr int saveslots = 10;              // the player's slots 0-9
constexpr int autosaveslot = 10;
constexpr int savedescriptionsize = 20;
constexpr const char* autosavename = "tam";

// The two refusals of a damaged file.
constexpr const char* badtrailertext = "corrupted save file";
constexpr const char* badcontenttext = "Save file corrupted.";

// What loading hands to the computer players it rebuilds: the program's
// spell-effects object, stored once at start-up.
struct saveloader {
    spelleffects* effects = nullptr;
};
inline void initsaveloader(saveloader& l, spelleffects* effects) { l.effects = effects; }

// --- The format (savecodec.cpp) ---

// The game as a file's bytes. Returns "" or the message of the block
// check that failed ("Error in Saving.  5"), with out then unusable.
std::string encodegame(const gamestate& gs, const char* description, std::vector<uint8_t>& out);
// Reads a file's bytes into image. False (image unusable) with message
// badtrailertext or badcontenttext when the bytes are not a whole, sound
// saved game: one that reads whole but that the rules could not play
// (checkimage) is refused too.
bool decodegame(const uint8_t* data, size_t size, saveimage& image, std::string& message);
// What a decoded image breaks of the rules a running game keeps (the checks
// of checkinvariants, record by record, and each computer player's memory
// sound and its own); empty for a game that can be played (imagecheck.cpp).
std::vector<std::string> checkimage(const saveimage& image);

// --- The running game (rebuild.cpp) ---

// Frees the game the state holds and moves the image in; then the
// loader's own steps: groups back on their cells, mine orders, no
// selection, no open panel. The computer players are linked to the game
// and given the spell-effects object.
void installimage(gamestate& gs, saveimage& image, spelleffects* effects);
// What a load sets that the file does not hold, applied to a running game
// (cell lists and cursors, the selection and panels, old terrain under
// cities, pending breakthroughs, the move stamps): a game brought to this
// state goes on exactly as the same game loaded from its save.
void matchloadedgame(gamestate& gs);

// --- Slots (saveslots.cpp) ---

// The folder of the slots, as a game path ("saver"); tests move it.
void setsavefolder(const char* folder);
// The slot's file as a game path; "" outside 0-10.
std::string slotpath(int slot);
bool slotexists(int slot);
// The slot's description as the lists show it: its first 20 bytes up to a
// zero, bytes outside 32-126 as '?'. False when the slot has no file.
bool readslotdescription(int slot, char out[savedescriptionsize + 1]);

struct saveresult {
    bool ok = false;
    std::string message;  // why not, for the warning box
};
// Writes the game into the slot (0-10) safely.
saveresult savegamefile(const gamestate& gs, const char* description, int slot);
// Reads the slot into a separate image and, when it is sound, replaces the
// game with it.
saveresult loadgamefile(gamestate& gs, int slot, spelleffects* effects);
// A new description for a saved slot: its first 20 bytes, the rest copied,
// written safely. A slot without a file is left alone (ok, nothing done).
saveresult renameslot(int slot, const char* description);
