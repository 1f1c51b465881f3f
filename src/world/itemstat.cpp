#include "world/itemstat.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/fatal.h"
#include "platform/machine/machine.h"

namespace {

int16_t le16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

}  // namespace

void endstatnames(itemstat* table, int count) {
    for (int n = 0; n < count; ++n) {
        char* name = table[n].itemname;
        for (int i = 39; i >= 1; --i) {
            if (name[i] == '\t') {
                name[i] = 0;
                break;
            }
        }
        // A name without a TAB still ends inside its 40 bytes.
        name[39] = 0;
    }
}

bool parsestats(const uint8_t* data, size_t size, itemstat* table) {
    if (size != static_cast<size_t>(itemcount) * itemrecordsize) return false;
    for (int n = 0; n < itemcount; ++n) {
        const uint8_t* rec = data + n * itemrecordsize;
        itemstat& s = table[n];
        std::memcpy(s.itemname, rec, 40);
        int16_t* fields = &s.itemclass;
        for (int f = 0; f < 24; ++f) fields[f] = le16(rec + 40 + 2 * f);
    }
    endstatnames(table, itemcount);
    return true;
}

void loadstats(itemtableholder& holder) {
    FILE* f = machine::dosopen("stats.bin", "rb");
    if (!f) fatalopen("stats.bin");
    std::vector<uint8_t> data(static_cast<size_t>(itemcount) * itemrecordsize + 1);
    size_t got = std::fread(data.data(), 1, data.size(), f);
    std::fclose(f);
    holder = std::make_unique<itemstat[]>(itemcount);
    // The game cannot run without the whole table: a short or long file is
    // as bad as a missing one.
    if (!parsestats(data.data(), got, holder.get())) fatalopen("stats.bin");
}

void freestats(itemtableholder& holder) { holder.reset(); }
