/*
 * Converts the options and the new-game choices to and from short byte files. Reading starts from
 * the defaults and lets in only values that pass a check; writing builds the whole file in memory
 * and hands it to machine::replacefile through writewhole. The options are checked byte by byte,
 * the new-game choices as a set, because the player total ties two of them together.
 */
#include "gamedialogs/optionfiles.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/machine/machine.h"

namespace {

// Leaves the file at its start, so the read that follows begins at byte 0.
long filelength(FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    long n = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    return n;
}

}  // namespace

optionbytes readoptionfile(const char* name) {
    optionbytes o;
    FILE* f = machine::dosopen(name, "rb");
    if (!f) return o;
    uint8_t b[optionfilesize];
    bool ok = filelength(f) == optionfilesize && std::fread(b, 1, sizeof b, f) == sizeof b;
    std::fclose(f);
    if (!ok) return o;
    // The first 8 bytes are the file's name tag; they are not compared.
    // A byte the dialog could not have written keeps its default.
    if (b[8] <= 1) o.showmoves = b[8];
    // Each byte is judged alone, so a bad one costs only its own setting.
    if (b[9] == 'b' || b[9] == 'm' || b[9] == 'c') o.knowledge = b[9];
    if (b[10] <= 1) o.music = b[10];
    if (b[11] <= 1) o.effects = b[11];
    if (b[12] == 1 || b[12] == 2) o.battle = b[12];
    return o;
}

namespace {

bool writewhole(const char* name, const std::vector<uint8_t>& bytes, std::string* reason) {
    std::string why;
    bool ok = machine::replacefile(name, bytes.data(), bytes.size(), why);
    if (!ok && reason) *reason = why;
    return ok;
}

}  // namespace

bool writeoptionfile(const optionbytes& o, const char* name, std::string* reason) {
    std::vector<uint8_t> bytes{'o', 'p', 't', 'n', 's', 'a', 'v', 'e'};
    // This order must match offsets 8 to 12 in readoptionfile.
    for (uint8_t v : {o.showmoves, o.knowledge, o.music, o.effects, o.battle}) bytes.push_back(v);
    return writewhole(name, bytes, reason);
}

godefaults clampgodefaults(godefaults g) {
    g.difficulty = std::clamp(g.difficulty, 0, 6);
    g.skill = std::clamp(g.skill, 0, 6);
    if (g.skill == 1) g.skill = 2;  // 1 has no name
    g.humans = std::clamp(g.humans, 1, 5);
    // Computer players give way first: 3 humans and 4 computers become 3 and 2. With 1 human and 0
    // computers, humans is raised to 2.
    g.computers = std::clamp(g.computers, 0, 4);
    while (g.humans + g.computers > 5) --g.computers;
    if (g.humans + g.computers < 2) g.humans = 2;
    return g;
}

godefaults readgodefaults(const char* name) {
    godefaults g;
    FILE* f = machine::dosopen(name, "rb");
    if (!f) return g;
    uint8_t b[4];
    bool ok = std::fread(b, 1, 4, f) == 4;
    std::fclose(f);
    if (!ok) return g;  // a short file: the defaults
    return clampgodefaults({b[0], b[1], b[2], b[3]});
}

int writegodefaults(const godefaults& g, const char* name, std::string* reason) {
    std::vector<uint8_t> bytes;
    for (int v : {g.difficulty, g.skill, g.humans, g.computers}) bytes.push_back(uint8_t(v));
    return writewhole(name, bytes, reason) ? 1 : -1;
}
