/*
 * Decodes the compact layout: a head, seven tables of records, then the image set. A cursor walks
 * the bytes in memory and remembers its first error, after which reads give 0 and counts give 0,
 * so the readers can run on without checks and readfdgset reports the error at the end. The
 * records hold no image numbers; a shared counter deals them out in reading order, so the order of
 * the readers and of their take calls is part of the format.
 */
#include "toolkit/fdgrecords.h"

#include <cstring>

// The first error wins, since later ones are mostly its consequences.
void fdgcursor::fail(const std::string& why) {
    if (error.empty()) error = why;
}

bool fdgcursor::need(size_t n) {
    if (!ok()) return false;
    // pos never passes size, so the subtraction cannot wrap, whereas pos + n could for a huge n.
    if (n > size - pos) {
        fail("records past the end of the file");
        return false;
    }
    return true;
}

uint8_t fdgcursor::u8() {
    if (!need(1)) return 0;
    return data[pos++];
}

int16_t fdgcursor::i16() {
    if (!need(2)) return 0;
    // Low byte first, then the sign: bytes FE FF give -2.
    int16_t v = int16_t(uint16_t(data[pos] | (data[pos + 1] << 8)));
    pos += 2;
    return v;
}

void fdgcursor::skip(size_t n) {
    if (need(n)) pos += n;
}

// recordsize is the number of bytes one record takes, so a false count is refused before a table
// is allocated for it. A count of 100 lines at 9 bytes needs 900 bytes left after the count.
int16_t fdgcursor::count(size_t recordsize, const char* what) {
    int16_t n = i16();
    if (!ok()) return 0;
    if (n < 0) {
        fail(std::string("negative ") + what + " count");
        return 0;
    }
    if (size_t(n) * recordsize > size - pos) {
        fail(std::string(what) + " records past the end of the file");
        return 0;
    }
    return n;
}

void readfdghead(fdgcursor& c, dialog& d, fdgcounter& n) {
    // 15 bytes are the magic, four 16-bit values and one byte. A file shorter than that keeps the
    // error need has set, because the second fail changes nothing.
    if (!c.need(15) || std::memcmp(c.data, "dialog", 6) != 0) {
        c.fail("not a compact layout");
        return;
    }
    c.skip(6);
    d.x = c.i16();
    d.y = c.i16();
    d.width = c.i16();
    d.height = c.i16();
    d.bgimagecount = c.u8();
    d.bgimage = n.take();
    if (d.bgimagecount > 1) d.bgimage2 = n.take();
}

void readfdglines(fdgcursor& c, dialog& d) {
    int16_t count = c.count(9, "line");
    d.lines.assign(size_t(count), dialogline{});
    for (dialogline& l : d.lines) {
        l.x1 = c.i16(), l.y1 = c.i16(), l.x2 = c.i16(), l.y2 = c.i16();
        l.colour = c.u8();
    }
}

// A picture is one byte in the file, but takes one image number for kind 0, two for kind 1 and
// three from kind 2 up. Kinds 2 and 0 in a row use four numbers.
void readfdgpictures(fdgcursor& c, dialog& d, fdgcounter& n) {
    int16_t count = c.count(1, "picture");
    d.picturecap = d.picturecount = count;
    d.pictures.assign(size_t(count), picture{});
    for (picture& p : d.pictures) {
        p.imagekind = c.u8();
        p.placeimage = n.take();
        if (p.imagekind >= 1) p.normalimage = n.take();
        if (p.imagekind >= 2) p.pressedimage = n.take();
    }
}

void readfdgbuttons(fdgcursor& c, dialog& d, fdgcounter& n) {
    // 28 bytes: id and style 4, label 15, corners 8, image count 1.
    int16_t count = c.count(28, "button");
    d.buttons.assign(size_t(count), button{});
    for (button& b : d.buttons) {
        b.id = c.i16();
        b.style = c.i16();
        char label[15] = {};
        for (char& ch : label) ch = char(c.u8());
        label[14] = 0;  // a label without its end byte is cut
        b.label = label;
        b.haslabel = 1;
        // Corners become screen positions here, so the head must have been read first. The commas
        // run left to right, which keeps the reads in file order.
        b.x1 = c.i16() + d.x, b.y1 = c.i16() + d.y, b.x2 = c.i16() + d.x, b.y2 = c.i16() + d.y;
        b.imagecount = c.u8();
        b.normalimage = n.take();
        b.pressedimage = n.take();
        if (b.imagecount > 1) b.offimage = n.take();
    }
}

void readfdgbars(fdgcursor& c, dialog& d, fdgcounter& n) {
    int16_t count = c.count(14, "bar");
    d.bars.assign(size_t(count), bar{});
    for (bar& b : d.bars) {
        b.maximum = float(c.i16());
        b.value = float(c.i16());
        b.colour = c.u8();
        b.x0 = int16_t(c.i16() + d.x), b.y0 = int16_t(c.i16() + d.y);
        b.x1 = int16_t(c.i16() + d.x), b.y1 = int16_t(c.i16() + d.y);
        b.imageflag = c.u8();
        if (b.imageflag > 1) b.image = n.take();
        if (!c.ok()) return;
        // A bar without room or range would divide by zero.
        if (b.maximum <= 0 || b.x1 - b.x0 <= 0) {
            c.fail("bar with a maximum or width of 0 or less");
            return;
        }
        sizebar(b);
        // sizebar comes first, as end is worked out from the length; movedialog uses the same sum.
        b.end = float(b.x0) + b.length;
    }
}

void readfdglabels(fdgcursor& c, dialog& d, fdgcounter& n) {
    int16_t count = c.count(4, "label");
    d.labels.assign(size_t(count), textlabel{});
    for (textlabel& l : d.labels) {
        l.x1 = c.i16() + d.x;
        l.y1 = c.i16() + d.y;
        l.backimage = n.take();
    }
}

void readfdgtextbuttons(fdgcursor& c, dialog& d, fdgcounter& n) {
    int16_t count = c.count(11, "text button");
    d.textbuttons.assign(size_t(count), textbutton{});
    for (textbutton& t : d.textbuttons) {
        t.id = c.i16();
        t.x0 = c.i16() + d.x, t.y0 = c.i16() + d.y, t.x1 = c.i16() + d.x, t.y1 = c.i16() + d.y;
        t.unused = c.u8();
        t.normalimage = n.take();
        t.pressedimage = n.take();
    }
}

void readfdglistboxes(fdgcursor& c, dialog& d, fdgcounter& n) {
    int16_t count = c.count(1, "list box");
    d.listboxes.assign(size_t(count), listbox{});
    for (listbox& l : d.listboxes) {
        l.imagecount = c.u8();
        l.firstimage = n.take();
        if (l.imagecount > 1) l.secondimage = n.take();
    }
}

fdgoutcome readfdgset(FILE* f, fdgcursor& c, dialog& d, const fdgcounter& n) {
    if (!c.ok()) return {fdgresult::damaged, c.error};
    d.setbase = int32_t(c.pos);
    // Reading the bytes left the file at its end, so it is moved back to where the records stopped
    // and the set begins.
    if (std::fseek(f, long(c.pos), SEEK_SET) != 0) return {fdgresult::damaged, "no picture set"};
    uint8_t pal[768] = {};
    std::vector<finitem> items;
    finstatus s = readfinset(f, items, pal, d.wantpalette != 0);
    if (s == finstatus::wrongformat) return {fdgresult::damaged, "no picture set"};
    if (s != finstatus::ok) return {fdgresult::damaged, "picture set damaged"};
    for (const finitem& it : items)
        if (it.w > 640 || it.h > 480) return {fdgresult::damaged, "image larger than the screen"};
    // The set must hold at least as many images as the counter has reached, or a control would
    // name one that is not there. Until this passes, the images stay in a local list and d.items
    // is untouched.
    if (int32_t(items.size()) < n.n) return {fdgresult::notenough, ""};
    d.items = std::move(items);
    if (d.wantpalette) d.palette.assign(pal, pal + 768);
    const finitem& bg = d.items[size_t(d.bgimage)];
    // The background image's size replaces the one read from the head.
    d.width = bg.w;
    d.height = bg.h;
    // The dialog's save and its transfers must stay on the screen.
    if (d.x < 0 || d.y < 0 || d.x + bg.x < 0 || d.y + bg.y < 0 || d.x + bg.x + bg.w > 640 || d.y + bg.y + bg.h > 480 ||
        d.x + d.width > 640 || d.y + d.height > 480)
        return {fdgresult::damaged, "dialog off the screen"};
    return {};
}

bool readfdgbytes(FILE* f, std::vector<uint8_t>& file) {
    file.clear();
    if (std::fseek(f, 0, SEEK_SET) != 0) return false;
    uint8_t buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) file.insert(file.end(), buf, buf + got);
    return true;
}

// The dialog takes over f only once the set has passed; before that the caller still has to close
// it. kind, layoutfile and setbase must be set before linkcontrols, which does nothing unless kind
// is 1 and copies the other two into the link.
fdgoutcome finishfdg(FILE* f, fdgcursor& c, dialog& d, const fdgcounter& n) {
    fdgoutcome o = readfdgset(f, c, d, n);
    if (o.result != fdgresult::ok) return o;
    d.kind = 1;
    d.layoutfile = f;
    linkcontrols(d);
    return o;
}

// The cursor points into file, which therefore has to outlive every read. f is never closed here,
// whatever the outcome.
fdgoutcome readfdgbinaryfrom(FILE* f, dialog& d) {
    std::vector<uint8_t> file;
    if (!readfdgbytes(f, file)) return {fdgresult::damaged, "unreadable"};
    fdgcursor c;
    c.data = file.data();
    c.size = file.size();
    fdgcounter n;
    readfdghead(c, d, n);
    readfdglines(c, d);
    readfdgpictures(c, d, n);
    readfdgbuttons(c, d, n);
    readfdgbars(c, d, n);
    readfdglabels(c, d, n);
    readfdgtextbuttons(c, d, n);
    readfdglistboxes(c, d, n);
    return finishfdg(f, c, d, n);
}
