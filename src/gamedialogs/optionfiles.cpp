#include "gamedialogs/optionfiles.h"

#include <algorithm>
#include <cstdio>

#include "platform/fatal.h"
#include "platform/machine/machine.h"

namespace {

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
    if (b[9] == 'b' || b[9] == 'm' || b[9] == 'c') o.knowledge = b[9];
    if (b[10] <= 1) o.music = b[10];
    if (b[11] <= 1) o.effects = b[11];
    if (b[12] == 1 || b[12] == 2) o.battle = b[12];
    return o;
}

bool writeoptionfile(const optionbytes& o, const char* name) {
    FILE* f = machine::dosopen(name, "wb+");
    if (!f) return false;
    int writes = 0;
    writes += std::fwrite("optnsave", 1, 8, f) == 8;
    for (uint8_t v : {o.showmoves, o.knowledge, o.music, o.effects, o.battle}) writes += std::fwrite(&v, 1, 1, f) == 1;
    bool ok = std::fclose(f) == 0 && writes == 6;
    flushdisks();
    return ok;
}

godefaults clampgodefaults(godefaults g) {
    g.difficulty = std::clamp(g.difficulty, 0, 6);
    g.skill = std::clamp(g.skill, 0, 6);
    if (g.skill == 1) g.skill = 2;  // 1 has no name
    g.humans = std::clamp(g.humans, 1, 5);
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

int writegodefaults(const godefaults& g, const char* name) {
    FILE* f = machine::dosopen(name, "wb");
    if (!f) return 0;
    int writes = 0;
    for (int v : {g.difficulty, g.skill, g.humans, g.computers}) {
        uint8_t b = uint8_t(v);
        writes += std::fwrite(&b, 1, 1, f) == 1;
    }
    bool ok = std::fclose(f) == 0 && writes == 4;
    flushdisks();
    return ok ? 1 : -1;
}
