// A second reader of saved games, written from the file's layout alone and
// sharing nothing with the game's own: it walks every block, checks the
// bounds the layout gives, and reports where each block begins and what
// the file holds. Every file the tests write must pass it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace layout {

// Filled as the walk goes on, so after a failure the lists hold whatever was read up to then; look
// at ok before using them. The per-side lists have n + 1 entries in a complete report, the
// per-watcher lists n.
struct report {
    bool ok = false;
    std::string error;
    int n = 0;
    std::string description;
    // Offsets where each section (and each record list) begins, in order.
    std::vector<size_t> boundaries;
    std::vector<int> human;             // per side
    std::vector<std::string> names;     // per side
    std::vector<int> cities, groups;    // per side
    std::vector<int> mapchanges, unitships, popships, moves, battles, sightings;  // per watcher
    std::vector<std::vector<std::string>> orders;  // per side, per group
    std::vector<int> finished;          // player 0's seven stored bytes
    int16_t curplayer = 0;
    int32_t turn = 0;
    uint8_t stamp[6] = {};
};

// Walks the file once, with pos at the next unread byte. The first failure clears good, and from
// then on the checks do nothing and the counts come back as 0, so the loops run out without
// reading further. It holds references, so the bytes and the report must outlive it.
class walker {
public:
    walker(const std::vector<uint8_t>& f, report& r) : file(f), out(r) {}

    void run() {
        // 176 + 14 * 28125 + 4: header, map and trailer. Past this test every fixed offset below
        // 393926 can be read without a check of its own.
        if (file.size() < 393930) return fail("short");
        if (le32(file.size() - 4) != 1234567890) return fail("trailer");
        // The trailer lies outside the range of the records, so a count that would reach into it
        // fails as past the end.
        end = file.size() - 4;
        out.description.assign(reinterpret_cast<const char*>(&file[0]), strnlen(reinterpret_cast<const char*>(&file[0]), 20));
        out.n = le16(20);
        int n = out.n;
        if (n < 2 || n > 5) return fail("players");
        out.curplayer = int16_t(le16(75));
        if (out.curplayer < 0 || out.curplayer >= n) return fail("current player");
        out.turn = le32(95);
        for (int w = 0; w < 6; ++w) out.stamp[w] = file[169 + w];
        // The map: 14 bytes a cell from 176.
        for (size_t at = 176; at < 393926; at += 14) {
            int owner = file[at + 7];
            // With three players the owners allowed are 0 to 3, 10, and 20 to 23.
            if (!(owner <= n || owner == 10 || (owner >= 20 && owner <= 20 + n))) return fail("cell owner");
        }
        pos = 393926;
        for (int w = 0; w < n; ++w) out.mapchanges.push_back(list(18, [&](size_t r) { place(r + 2, r + 3, r + 4); }));
        // City records store the position as column, row, level, the reverse of the map changes
        // above, so the three offsets are passed in falling order.
        for (int s = 0; s <= n; ++s) out.cities.push_back(list(70, [&](size_t r) {
            place(r + 18, r + 17, r + 16);
            for (int i = 29; i < 33; ++i) item(r + i);
        }));
        // grouplist writes to orders[s] by index, so the outer list must have its full size first.
        out.orders.resize(size_t(n) + 1);
        for (int s = 0; s <= n; ++s) out.groups.push_back(grouplist(s));
        for (int s = 0; s <= n; ++s) {
            mark();
            need(227);
            // The fields below are read straight from the file, so a record that does not fit has
            // to stop the walk here.
            if (!good) return;
            size_t p = pos;
            out.names.emplace_back(reinterpret_cast<const char*>(&file[p]), strnlen(reinterpret_cast<const char*>(&file[p]), 20));
            int human = file[p + 22];
            if (human > 1) return fail("human flag");
            out.human.push_back(human);
            if (le16(p + 63) < 0 || le16(p + 63) > 8) return fail("race");
            for (int a = 0; a < 7; ++a)
                if (le16(p + 94 + 2 * a) < 0 || le16(p + 94 + 2 * a) > 5) return fail("research level");
            if (s == 0)
                for (int k = 0; k < 7; ++k) out.finished.push_back(file[p + 220 + k]);
            pos += 227;
        }
        for (int p = 0; p < n; ++p) {
            // Human players have no such block. The flags come from the player records, which
            // therefore have to be read first.
            if (out.human[size_t(p)]) continue;
            mark();
            need(20230);
            pos += 20230;
            int32_t d = count32(7);
            for (int i = 0; i < d && good; ++i) place(pos, pos + 1, pos + 2), pos += 7;
            int32_t t = count32(4);
            for (int i = 0; i < t && good; ++i) place(pos, pos + 1, pos + 2), pos += 4;
            // The tail grows with the number of players: 56 + 30 * 2 + 5 = 121 bytes for two of
            // them, 211 for five.
            need(56 + 30 * size_t(n) + 5);
            pos += 56 + 30 * size_t(n) + 5;
        }
        for (int w = 0; w < n; ++w) out.unitships.push_back(list(14, [&](size_t r) {
            for (int i = 0; i < 4; ++i) item(r + i);
            place(r + 8, r + 9, r + 10), place(r + 11, r + 12, r + 13);
        }));
        for (int w = 0; w < n; ++w) out.popships.push_back(list(12, [&](size_t r) { place(r + 6, r + 7, r + 8), place(r + 9, r + 10, r + 11); }));
        for (int w = 0; w < n; ++w) out.moves.push_back(list(18, [&](size_t r) {
            for (int i = 5; i < 9; ++i) item(r + i);
            place(r + 14, r + 13, r + 12), place(r + 17, r + 16, r + 15);
        }));
        for (int w = 0; w < n; ++w) out.battles.push_back(battlelist());
        for (int w = 0; w < n; ++w) out.sightings.push_back(list(14, [&](size_t r) {
            for (int i = 4; i < 8; ++i) item(r + i);
            place(r + 10, r + 11, r + 12);
        }));
        if (!good) return;
        // Too few records are as wrong as too many: bytes left over before the trailer mean that
        // some size or count does not agree with the layout.
        if (pos != end) return fail("records end before the trailer");
        out.ok = true;
    }

private:
    const std::vector<uint8_t>& file;
    report& out;
    size_t pos = 0, end = 0;
    bool good = true;

    // Keeps the first reason, since later ones would often just follow from it.
    void fail(const char* why) {
        if (good) out.error = why;
        good = false;
    }
    // Neither this nor le32 checks bounds; the caller must have made sure of the bytes with need
    // or the size test in run.
    int le16(size_t at) const { return int16_t(file[at] | file[at + 1] << 8); }
    int32_t le32(size_t at) const {
        return int32_t(uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16 |
                       uint32_t(file[at + 3]) << 24);
    }
    void mark() { out.boundaries.push_back(pos); }
    void need(size_t k) {
        // pos > end is tested first because the difference is unsigned: with pos one past end it
        // would wrap to a huge number and any k would seem to fit.
        if (good && (pos > end || end - pos < k)) fail("past the end");
    }
    // (level, row, column) at three offsets.
    void place(size_t l, size_t r, size_t c) {
        if (good && (l >= end || r >= end || c >= end)) return fail("past the end");
        // Levels go from 0 to 4, rows and columns from 0 to 74.
        if (good && (file[l] > 4 || file[r] > 74 || file[c] > 74)) fail("position");
    }
    // Accepts 0 to 94. There is no bounds check here, so the record around the byte must already
    // be known to fit.
    void item(size_t at) {
        if (good && file[at] >= 95) fail("item");
    }
    // Reads a count and checks at once that this many records of the given size fit, before the
    // caller loops over them. For records of varying length the size is the least one can take: 30
    // for a group without orders or members, 15 for a battle. A negative count is a failure and
    // yields 0.
    int count16(size_t size) {
        need(2);
        if (!good) return 0;
        int k = le16(pos);
        pos += 2;
        if (k < 0) fail("negative count");
        need(size_t(k < 0 ? 0 : k) * size);
        return good ? k : 0;
    }
    int32_t count32(size_t size) {
        need(4);
        if (!good) return 0;
        int32_t k = le32(pos);
        pos += 4;
        if (k < 0) fail("negative count");
        need(size_t(k < 0 ? 0 : k) * size);
        return good ? k : 0;
    }
    // Calls each with the offset where a record starts and then steps by the fixed size itself, so
    // the callback must leave pos alone.
    template <class F>
    int list(size_t size, F each) {
        mark();
        int k = count16(size);
        for (int i = 0; i < k && good; ++i) {
            each(pos);
            pos += size;
        }
        return k;
    }
    // A group's length depends on two counts inside it, so its end is found in stages: 17 bytes
    // with the length of the orders in the last, the orders, 11 more bytes, the member count, then
    // 9 bytes a member. Each stage is checked before its bytes are read.
    int grouplist(int s) {
        mark();
        int k = count16(30);
        for (int i = 0; i < k && good; ++i) {
            need(17);
            if (!good) break;
            place(pos + 14, pos + 13, pos + 12);
            int length = file[pos + 16];
            need(17 + size_t(length) + 13);
            if (!good) break;
            out.orders[size_t(s)].emplace_back(reinterpret_cast<const char*>(&file[pos + 17]), size_t(length));
            size_t m = pos + 17 + size_t(length) + 11;
            int members = le16(m);
            if (members < 0) return fail("negative count"), 0;
            pos = m + 2;
            need(9 * size_t(members));
            for (int j = 0; j < members && good; ++j) {
                for (int b = 0; b < 4; ++b) item(pos + size_t(b));
                pos += 9;
            }
        }
        return k;
    }
    // The letter at offset 9 decides whether sides follow. For 'n' the next record begins right
    // after the 15 bytes; for any other letter come a count, 6 bytes for each attacker, a single
    // byte, and the same again for the defenders.
    int battlelist() {
        mark();
        int k = count16(15);
        for (int i = 0; i < k && good; ++i) {
            need(15);
            if (!good) break;
            place(pos + 4, pos + 3, pos + 2);
            uint8_t letter = file[pos + 9];
            pos += 15;
            if (letter == 'n') continue;
            int a = count16(6);
            need(1);
            pos += 1;
            for (int j = 0; j < a && good; ++j) pos += 6;
            int e = count16(6);
            for (int j = 0; j < e && good; ++j) pos += 6;
        }
        return k;
    }
};

inline report read(const std::vector<uint8_t>& file) {
    report r;
    walker(file, r).run();
    return r;
}

}  // namespace layout
