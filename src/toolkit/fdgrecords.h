// The pieces of the compact layout reader: a bounds-checked cursor over the
// file's bytes, the running image counter, and one reader per record group.
// The general loader strings them together in file order; the layouts with
// readers of their own (the main screen, its sliders, the stack panel) use
// the same pieces in their own order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/dialog.h"

struct fdgcursor {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    std::string error;  // the first fault found; reads after it give 0

    bool ok() const { return error.empty(); }
    void fail(const std::string& why);
    bool need(size_t n);
    uint8_t u8();
    int16_t i16();
    void skip(size_t n);
    // A record count: negative counts, and counts whose records cannot fit
    // in the rest of the file, are faults.
    int16_t count(size_t recordsize, const char* what);
};

// One counter from 0 over the whole layout, in file order.
struct fdgcounter {
    int32_t n = 0;
    int16_t take() { return int16_t(n++); }
};

// "dialog" and the fixed head: x, y, width, height, background image count.
void readfdghead(fdgcursor& c, dialog& d, fdgcounter& n);
void readfdglines(fdgcursor& c, dialog& d);
void readfdgpictures(fdgcursor& c, dialog& d, fdgcounter& n);
void readfdgbuttons(fdgcursor& c, dialog& d, fdgcounter& n);
void readfdgbars(fdgcursor& c, dialog& d, fdgcounter& n);
void readfdglabels(fdgcursor& c, dialog& d, fdgcounter& n);
void readfdgtextbuttons(fdgcursor& c, dialog& d, fdgcounter& n);
void readfdglistboxes(fdgcursor& c, dialog& d, fdgcounter& n);

// What reading a layout came to.
enum class fdgresult {
    ok,
    damaged,     // a fault in the records or the set (the text says which)
    notenough,   // the set holds fewer images than the controls take
    missingfile, // a bitmap named by a text layout cannot be opened
};

struct fdgoutcome {
    fdgresult result = fdgresult::ok;
    std::string text;  // the fault, or the missing file's name
};

// Reads the set behind the records (its base: the cursor's position) from
// the open file, checks every image against the screen and the counter, and
// fills the dialog's set fields and size.
fdgoutcome readfdgset(FILE* f, fdgcursor& c, dialog& d, const fdgcounter& n);

// The file's bytes from its start; false when it cannot be read.
bool readfdgbytes(FILE* f, std::vector<uint8_t>& file);
// The set behind the records, then the dialog flagged compact with the file
// kept open and its controls linked.
fdgoutcome finishfdg(FILE* f, fdgcursor& c, dialog& d, const fdgcounter& n);

// The whole compact form from an open file (positioned anywhere); the file
// is the dialog's layout file from then on when the result is ok.
fdgoutcome readfdgbinaryfrom(FILE* f, dialog& d);
