/*
 * Turns the text form of a layout into a filled dialog. The scanner hands out numbers and words
 * from one moving position, so the order of the calls is the format, and a call added or dropped
 * shifts everything after it. The first fault stays in the scanner and later reads give 0 or an
 * empty word, which lets the reader run on and test once at the end. Bitmap names are gathered on
 * the way; the raw files are opened only when the tokens and the dialog's place have passed.
 */
#include "toolkit/fdgtext.h"

#include <cctype>
#include <cstdio>

#include "platform/machine/machine.h"

namespace {

constexpr size_t maxdigits = 19;
constexpr size_t maxword = 49;

bool isdigitc(char c) { return c >= '0' && c <= '9'; }
bool iswordstart(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool iswordchar(char c) { return iswordstart(c) || c == '.'; }

}  // namespace

int64_t nextnumber(const std::string& text, size_t& pos) {
    while (pos < text.size() && !isdigitc(text[pos])) ++pos;
    if (pos >= text.size()) return -1;
    int64_t v = 0;
    size_t digits = 0;
    while (pos < text.size() && isdigitc(text[pos])) {
        // Digits past the 19th are counted but not added, so the position still moves past the
        // whole run before -2 is returned.
        if (digits < maxdigits) v = v * 10 + (text[pos] - '0');
        ++digits, ++pos;
    }
    return digits > maxdigits ? -2 : v;
}

// A full stop can continue a word but not start one: "pics\a_b.raw" comes out as "pics", "a" and
// "b.raw", and ".raw" as "raw".
bool nextword(std::string& out, const std::string& text, size_t& pos) {
    out.clear();
    while (pos < text.size() && !iswordstart(text[pos])) ++pos;
    if (pos >= text.size()) return false;
    while (pos < text.size() && iswordchar(text[pos])) out += text[pos++];
    return true;
}

int32_t fdgscanner::number(int32_t limit) {
    if (!ok()) return 0;
    int64_t v = nextnumber(text, pos);
    if (v == -1) error = "the layout ends early";
    else if (v == -2) error = "number of more than 19 digits";
    else if (v > limit) error = "number too large";
    return ok() ? int32_t(v) : 0;
}

std::string fdgscanner::word() {
    if (!ok()) return {};
    std::string w;
    if (!nextword(w, text, pos)) error = "the layout ends early";
    else if (w.size() > maxword) error = "word of more than 49 characters";
    return ok() ? w : std::string();
}

// The picture is left as it was until the header has passed, and gets its size and name only once
// the rows are in.
fdgoutcome readrawbitmap(const char* name, picture& p) {
    FILE* f = machine::dosopen(name, "rb");
    if (!f) return {fdgresult::missingfile, name};
    uint8_t head[8];
    fdgoutcome o;
    if (std::fread(head, 1, 8, f) != 8) {
        o = {fdgresult::damaged, std::string("bitmap ") + name + " too short"};
    } else {
        // Builds a little-endian value byte by byte, whatever the host's order: 128, 2, 0, 0 gives
        // 128 + 512 = 640.
        auto i32 = [&](int k) {
            return int32_t(uint32_t(head[k]) | uint32_t(head[k + 1]) << 8 | uint32_t(head[k + 2]) << 16 |
                           uint32_t(head[k + 3]) << 24);
        };
        int32_t w = i32(0), h = i32(4);
        // Tested before the pixels are allocated, which bounds them to 640 * 480 = 307200.
        if (w <= 0 || h <= 0 || w > 640 || h > 480) {
            o = {fdgresult::damaged, std::string("bitmap ") + name + " of a bad size"};
        } else {
            p.pixels.assign(size_t(w) * size_t(h), 0);
            if (std::fread(p.pixels.data(), 1, p.pixels.size(), f) != p.pixels.size()) {
                p.pixels.clear();
                o = {fdgresult::damaged, std::string("bitmap ") + name + " too short"};
            } else {
                p.width = w, p.height = h;
                p.ownspixels = 1;
                p.bitmapname = name;
            }
        }
    }
    std::fclose(f);
    return o;
}

fdgoutcome readfdgtext(const std::string& text, dialog& d) {
    fdgscanner s{text, 0, {}};
    d.kind = 0;
    d.x = int16_t(s.number());
    d.y = int16_t(s.number());
    d.width = int16_t(s.number());
    d.height = int16_t(s.number());
    s.number();  // read and not used
    // Pictures, buttons, bars, labels and text buttons are stored relative to the dialog and moved
    // to the screen with these: a button at 20 in a dialog at 100 gets 120. Lines and the
    // background picture are not moved.
    int32_t ox = d.x, oy = d.y;
    std::vector<std::string> bitmaps;  // read once the tokens are all in

    d.plainback = s.number() == 1 ? 0 : 1;
    if (!d.plainback) {
        makepicture(d.backpicture);
        bitmaps.push_back(s.word());
        d.backpicture.ownx = int16_t(s.number());  // relative, as they stand
        d.backpicture.owny = int16_t(s.number());
    }

    int32_t count = s.number();
    // After a fault the count is taken as 0, so the loop has nothing to read; a good count is at
    // most 32767, the default limit of number.
    d.lines.assign(s.ok() ? size_t(count) : 0, dialogline{});
    for (dialogline& l : d.lines) {
        l.x1 = int16_t(s.number()), l.y1 = int16_t(s.number());
        l.x2 = int16_t(s.number()), l.y2 = int16_t(s.number());
        l.colour = uint8_t(s.colour());
    }

    int32_t cap = s.number();
    count = s.number();
    // The array is sized by cap and filled up to count, so a count above cap would index past its
    // end. Spare slots stay at their defaults.
    if (s.ok() && count > cap) s.error = "more pictures than the picture array holds";
    d.picturecap = int16_t(s.ok() ? cap : 0);
    d.picturecount = int16_t(s.ok() ? count : 0);
    d.pictures.assign(size_t(d.picturecap), picture{});
    for (int32_t i = 0; i < d.picturecount && s.ok(); ++i) {
        picture& p = d.pictures[size_t(i)];
        p.id = s.number();
        p.ownx = int16_t(s.number() + ox);
        p.owny = int16_t(s.number() + oy);
        bitmaps.push_back(s.word());
        p.shown = 1, p.enabled = 1, p.dark = 0, p.light = 255;
    }

    count = s.number();
    d.buttons.assign(s.ok() ? size_t(count) : 0, button{});
    for (button& b : d.buttons) {
        b.id = s.number();
        b.style = s.number();
        b.label = s.word();
        b.haslabel = 1;
        b.x1 = s.number() + ox, b.y1 = s.number() + oy, b.x2 = s.number() + ox, b.y2 = s.number() + oy;
    }

    count = s.number();
    d.bars.assign(s.ok() ? size_t(count) : 0, bar{});
    for (bar& b : d.bars) {
        b.maximum = float(s.number());
        b.value = float(s.number());
        b.colour = uint8_t(s.colour());
        b.x0 = int16_t(s.number() + ox), b.y0 = int16_t(s.number() + oy);
        b.x1 = int16_t(s.number() + ox), b.y1 = int16_t(s.number() + oy);
        // Tested only while no fault is held: a bar read after one has a maximum of 0 and would
        // replace the first message.
        if (s.ok() && (b.maximum <= 0 || b.x1 - b.x0 <= 0)) s.error = "bar with a maximum or width of 0";
        sizebar(b);
        b.end = float(b.x0) + b.length;
    }

    count = s.number();
    d.labels.assign(s.ok() ? size_t(count) : 0, textlabel{});
    for (textlabel& l : d.labels) {
        l.mode = s.number();
        l.text = s.word();
        l.x1 = s.number() + ox, l.y1 = s.number() + oy;
        // Mode 1 has no second corner in the text; reading one would swallow the colour and the
        // numbers after it.
        if (l.mode != 1) l.x2 = s.number() + ox, l.y2 = s.number() + oy;
        l.textcolour = uint8_t(s.colour());
    }

    count = s.number();
    d.textbuttons.assign(s.ok() ? size_t(count) : 0, textbutton{});
    for (textbutton& t : d.textbuttons) {
        t.id = s.number();
        t.x0 = s.number() + ox, t.y0 = s.number() + oy, t.x1 = s.number() + ox, t.y1 = s.number() + oy;
    }

    count = s.number();
    d.listboxes.assign(s.ok() ? size_t(count) : 0, listbox{});

    if (!s.ok()) {
        freecontrols(d);
        return {fdgresult::damaged, s.error};
    }
    if (d.x < 0 || d.y < 0 || d.x + d.width > 640 || d.y + d.height > 480 || d.width <= 0 || d.height <= 0) {
        freecontrols(d);
        return {fdgresult::damaged, "dialog off the screen"};
    }
    // The bitmaps, now that their names are known.
    size_t k = 0;
    // k follows the order in which the names were pushed: the background first when there is one,
    // then the pictures.
    if (!d.plainback) {
        fdgoutcome o = readrawbitmap(bitmaps[k++].c_str(), d.backpicture);
        if (o.result != fdgresult::ok) return o;
    }
    for (int32_t i = 0; i < d.picturecount; ++i) {
        picture& p = d.pictures[size_t(i)];
        fdgoutcome o = readrawbitmap(bitmaps[k++].c_str(), p);
        if (o.result != fdgresult::ok) return o;
    }
    return {};
}
