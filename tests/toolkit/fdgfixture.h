// Small compact layouts built byte by byte for the loader's checks, read
// from memory (no files) or written to the working folder.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/mediafiles.h"
#include "toolkit/fdgrecords.h"

namespace fdgfix {

using bytes = std::vector<uint8_t>;

inline void put8(bytes& b, int v) { b.push_back(uint8_t(v)); }
inline void put16(bytes& b, int v) {
    b.push_back(uint8_t(v & 0xFF));
    b.push_back(uint8_t((v >> 8) & 0xFF));
}

// A solid picture of the set.
inline mediafiles::picture solid(int x, int y, int w, int h, uint8_t c = 40) {
    return {x, y, w, h, bytes(size_t(w) * size_t(h), c)};
}

// The records of a layout, written in file order.
struct layout {
    int x = 100, y = 50, bgcount = 1;
    bytes lines, pictures, buttons, bars, labels, textbuttons, listboxes;
    int nlines = 0, npictures = 0, nbuttons = 0, nbars = 0, nlabels = 0, ntextbuttons = 0, nlistboxes = 0;
    std::vector<mediafiles::picture> images;

    void line(int x1, int y1, int x2, int y2, int c) {
        for (int v : {x1, y1, x2, y2}) put16(lines, v);
        put8(lines, c), ++nlines;
    }
    void picture(int kind) { put8(pictures, kind), ++npictures; }
    void button(int id, int style, const std::string& label, int x1, int y1, int x2, int y2, int count) {
        put16(buttons, id), put16(buttons, style);
        char l[15] = {};
        std::memcpy(l, label.data(), std::min<size_t>(label.size(), sizeof l));
        for (char c : l) put8(buttons, c);
        for (int v : {x1, y1, x2, y2}) put16(buttons, v);
        put8(buttons, count), ++nbuttons;
    }
    void bar(int max, int value, int colour, int x0, int y0, int x1, int y1, int flag) {
        put16(bars, max), put16(bars, value), put8(bars, colour);
        for (int v : {x0, y0, x1, y1}) put16(bars, v);
        put8(bars, flag), ++nbars;
    }
    void label(int x, int y) { put16(labels, x), put16(labels, y), ++nlabels; }
    void textbutton(int id, int x0, int y0, int x1, int y1) {
        for (int v : {id, x0, y0, x1, y1}) put16(textbuttons, v);
        put8(textbuttons, 0), ++ntextbuttons;
    }
    void listbox(int count) { put8(listboxes, count), ++nlistboxes; }
    // n images: a 60 x 40 background, then small ones.
    void setimages(int n) {
        images.clear();
        for (int i = 0; i < n; ++i) images.push_back(i == 0 ? solid(0, 0, 60, 40, 30) : solid(2 * i, 2, 4, 4, uint8_t(40 + i)));
    }

    bytes records() const {
        bytes b{'d', 'i', 'a', 'l', 'o', 'g'};
        put16(b, x), put16(b, y), put16(b, 999), put16(b, 999), put8(b, bgcount);
        auto group = [&](int n, const bytes& r) {
            put16(b, n);
            b.insert(b.end(), r.begin(), r.end());
        };
        group(nlines, lines);
        group(npictures, pictures);
        group(nbuttons, buttons);
        group(nbars, bars);
        group(nlabels, labels);
        group(ntextbuttons, textbuttons);
        group(nlistboxes, listboxes);
        return b;
    }
    bytes file() const {
        bytes b = records();
        bytes set = mediafiles::finset(images);
        b.insert(b.end(), set.begin(), set.end());
        return b;
    }
};

// Reads a layout image through the game's reader; the file stays open in
// the dialog on success (the dialog closes it).
inline fdgoutcome readfrom(const bytes& file, dialog& d) {
    static std::vector<bytes> keep;  // fmemopen reads the buffer in place
    keep.push_back(file);
    FILE* f = fmemopen(keep.back().data(), keep.back().size(), "rb");
    fdgoutcome o = readfdgbinaryfrom(f, d);
    if (o.result != fdgresult::ok) std::fclose(f);
    return o;
}

// One control of every kind: twelve images in all.
inline layout everykind() {
    layout l;
    l.picture(2);
    l.button(1, 1, "Go", 10, 10, 30, 20, 2);
    l.bar(100, 50, 200, 5, 30, 55, 35, 2);
    l.label(4, 4);
    l.textbutton(1, 10, 22, 50, 30);
    l.listbox(1);
    l.setimages(12);
    return l;
}

}  // namespace fdgfix
