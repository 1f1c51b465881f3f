// The text form of a layout: decimal numbers and words, read in a fixed
// order, with bitmaps in raw files of their own (i32 width, i32 height,
// then the rows from the top).
//
// A number: everything up to the next digit is skipped (a minus sign too,
// so numbers are never negative), then up to 19 digits. A word: everything
// up to the next letter or digit is skipped, then letters, digits and
// full stops (at most 49); so a backslash or an underscore ends a word.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/fdgrecords.h"

struct fdgscanner {
    const std::string& text;
    size_t pos = 0;
    std::string error;

    bool ok() const { return error.empty(); }
    // The next number; a number above limit, one of more than 19 digits, or
    // the end of the text is a fault (and gives 0).
    int32_t number(int32_t limit = 32767);
    int32_t colour() { return number(255); }
    std::string word();
};

// The scanners on their own: the position moves past what was read; -1 (an
// empty word) when the text ends first.
int64_t nextnumber(const std::string& text, size_t& pos);
bool nextword(std::string& out, const std::string& text, size_t& pos);

// A raw bitmap file into an own-bitmap picture's pixels and size.
fdgoutcome readrawbitmap(const char* name, picture& p);

// The whole text form into a dialog.
fdgoutcome readfdgtext(const std::string& text, dialog& d);
