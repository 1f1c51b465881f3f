// The eleven slot files: paths from the slot number only, safe writes, and
// loads that touch the game only when the whole file is sound.
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/machine/machine.h"
#include "savegame/savegame.h"
#include "world/gamestate.h"

namespace {

// slotpath reads this on each call, so a change applies from the next path built.
std::string folder = "saver";

// The whole file, or false when it does not open or is larger than any
// game of ours (then too large is set).
bool readwhole(const std::string& path, std::vector<uint8_t>& out, bool& toolarge) {
    // An oversized file still returns true, with toolarge set and out holding only the part read
    // before the limit. Both callers therefore test toolarge before they use the bytes; false
    // means only that the file did not open.
    toolarge = false;
    FILE* f = machine::dosopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        // Tested before the chunk is added, so out never grows past savemaxsize; a file of exactly
        // that size still passes.
        if (out.size() + got > savemaxsize) {
            toolarge = true;
            break;
        }
        out.insert(out.end(), chunk, chunk + got);
    }
    std::fclose(f);
    return true;
}

// The callers have already refused a slot whose path is empty, so replacefile gets a real name
// here. On failure reason holds the text they add to their message.
bool writeslot(int slot, const std::vector<uint8_t>& bytes, std::string& reason) {
    return machine::replacefile(slotpath(slot).c_str(), bytes.data(), bytes.size(), reason);
}

}  // namespace

void setsavefolder(const char* f) { folder = f ? f : "saver"; }

// Slot 3 gives "saver\savgame.3" with the default folder. The empty string is the refusal that
// each caller tests before it opens or writes anything.
std::string slotpath(int slot) {
    if (slot < 0 || slot > autosaveslot) return "";
    char name[16];
    if (slot == autosaveslot) std::snprintf(name, sizeof name, "autosave.000");
    else std::snprintf(name, sizeof name, "savgame.%d", slot);
    return folder + "\\" + name;
}

bool slotexists(int slot) {
    std::string path = slotpath(slot);
    if (path.empty()) return false;
    FILE* f = machine::dosopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

bool readslotdescription(int slot, char out[savedescriptionsize + 1]) {
    // Cleared first, so out is an ended text on every return. The loop below writes at most 20
    // characters, which leaves the last byte zero even when the file's field is full.
    std::memset(out, 0, savedescriptionsize + 1);
    std::string path = slotpath(slot);
    FILE* f = path.empty() ? nullptr : machine::dosopen(path.c_str(), "rb");
    if (!f) return false;
    char raw[savedescriptionsize] = {};
    size_t got = std::fread(raw, 1, sizeof raw, f);
    std::fclose(f);
    // Shown up to its zero, at most 20 characters; what the font cannot
    // show as '?'.
    for (size_t i = 0; i < got && raw[i]; ++i) {
        unsigned char ch = static_cast<unsigned char>(raw[i]);
        out[i] = ch >= 32 && ch <= 126 ? char(ch) : '?';
    }
    return true;
}

saveresult savegamefile(const gamestate& gs, const char* description, int slot) {
    saveresult result;
    if (slotpath(slot).empty()) {
        result.message = "Could not save the game: no such slot";
        return result;
    }
    std::vector<uint8_t> bytes;
    std::string failure = encodegame(gs, description, bytes);
    if (!failure.empty()) {
        result.message = failure;  // the block check's own text; nothing written
        return result;
    }
    std::string reason;
    if (!writeslot(slot, bytes, reason)) {
        result.message = "Could not save the game: " + reason;
        return result;
    }
    result.ok = true;
    return result;
}

saveresult loadgamefile(gamestate& gs, int slot, spelleffects* effects) {
    saveresult result;
    std::vector<uint8_t> bytes;
    bool toolarge = false;
    std::string path = slotpath(slot);
    if (path.empty() || !readwhole(path, bytes, toolarge)) {
        result.message = "No saved game in this slot";
        return result;
    }
    if (toolarge) {
        result.message = badtrailertext;
        return result;
    }
    auto image = std::make_unique<saveimage>();
    // decodegame fills the message itself and ok stays false. Up to here gs has not been touched;
    // installimage on the next line is the step that replaces the running game.
    if (!decodegame(bytes.data(), bytes.size(), *image, result.message)) return result;
    installimage(gs, *image, effects);
    result.ok = true;
    return result;
}

// Only the description at the start of the bytes is changed and nothing is decoded, so a file that
// loadgamefile would refuse can still be renamed and stays as it was otherwise.
saveresult renameslot(int slot, const char* description) {
    saveresult result;
    std::vector<uint8_t> bytes;
    bool toolarge = false;
    std::string path = slotpath(slot);
    if (path.empty() || !readwhole(path, bytes, toolarge)) {
        result.ok = true;  // an empty slot: only the list changes
        return result;
    }
    // Fewer than 20 bytes cannot hold the description, and the memset below would run past the end
    // of the buffer.
    if (toolarge || bytes.size() < savedescriptionsize) {
        result.message = "Could not rename the game: the file is damaged";
        return result;
    }
    // A description of 20 characters or more fills the field with no zero at its end, which
    // readslotdescription allows for. A null one leaves the field blank.
    size_t len = description ? strnlen(description, savedescriptionsize) : 0;
    std::memset(bytes.data(), 0, savedescriptionsize);
    if (len) std::memcpy(bytes.data(), description, len);
    std::string reason;
    if (!writeslot(slot, bytes, reason)) {
        result.message = "Could not rename the game: " + reason;
        return result;
    }
    result.ok = true;
    return result;
}
