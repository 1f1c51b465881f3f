/*
 * Turns a dialog layout into the bytes of a binary dialog file, and checks such bytes by loading
 * them. fdgfile writes the record tables first, then one image set holding the pictures that
 * fdgimages lists. The records carry flags and counts but no picture numbers, so the order and
 * number of images must agree with them; a change to one function needs the matching change in the
 * other.
 */
#include "fdgwriter.h"

#include <cstdio>

#include "toolkit/fdgload.h"

namespace forge {

namespace {

// Keeps the low 16 bits: -1 is passed on as 65535, and a value outside the signed 16-bit range
// wraps.
void put16s(bytes& b, int v) { put16(b, uint32_t(uint16_t(int16_t(v)))); }

}  // namespace

std::vector<finpicture> fdgimages(const fdglayout& l) {
    std::vector<finpicture> out{l.background};
    if (l.background2) out.push_back(*l.background2);
    auto pictures = [&] {
        for (const fdgpicture& p : l.pictures) {
            out.push_back(p.place);
            // A pressed image without a normal one gets the place image again in the normal slot,
            // so flag 2 in fdgfile stands for three images here.
            if (p.normal || p.pressed) out.push_back(p.normal ? *p.normal : p.place);
            if (p.pressed) out.push_back(*p.pressed);
        }
    };
    // buttonsfirst moves only the images; fdgfile writes picture records before button records
    // either way.
    if (!l.buttonsfirst) pictures();
    for (const fdgbutton& b : l.buttons) {
        out.push_back(b.normal);
        out.push_back(b.pressed);
        if (b.off) out.push_back(*b.off);
    }
    if (l.buttonsfirst) pictures();
    for (const fdgbar& b : l.bars)
        if (b.image) out.push_back(*b.image);
    for (const fdglabel& t : l.labels) out.push_back(t.back);
    for (const fdgtextbutton& t : l.textbuttons) {
        out.push_back(t.normal);
        out.push_back(t.pressed);
    }
    for (size_t i = 0; i < l.listboxes.size(); ++i) {
        const fdglistbox& lb = l.listboxes[i];
        // The last list box gives all its rows, earlier ones only the one or two their flag
        // announces: two boxes of four rows, neither with second set, give 1 + 4 images.
        size_t take = i + 1 == l.listboxes.size() ? lb.rows.size() : (lb.second ? 2u : 1u);
        for (size_t k = 0; k < take && k < lb.rows.size(); ++k) out.push_back(lb.rows[k]);
    }
    return out;
}

bytes fdgfile(const fdglayout& l, const palette& pal) {
    bytes b;
    putbytes(b, "dialog");
    put16s(b, l.x);
    put16s(b, l.y);
    put16s(b, l.background.w);
    put16s(b, l.background.h);
    put8(b, l.background2 ? 2 : 1);
    put16s(b, int(l.lines.size()));
    for (const fdgline& ln : l.lines) {
        for (int v : {ln.x1, ln.y1, ln.x2, ln.y2}) put16s(b, v);
        put8(b, uint32_t(ln.colour));
    }
    put16s(b, int(l.pictures.size()));
    for (const fdgpicture& p : l.pictures) put8(b, p.pressed ? 2 : (p.normal ? 1 : 0));
    put16s(b, int(l.buttons.size()));
    for (const fdgbutton& bt : l.buttons) {
        put16s(b, bt.id);
        put16s(b, bt.style);
        // 14 characters and the end byte.
        for (size_t i = 0; i < 15; ++i) put8(b, i < 14 && i < bt.label.size() ? uint8_t(bt.label[i]) : 0);
        for (int v : {bt.x1, bt.y1, bt.x2, bt.y2}) put16s(b, v);
        put8(b, bt.off ? 2 : 1);
    }
    put16s(b, int(l.bars.size()));
    for (const fdgbar& r : l.bars) {
        put16s(b, r.maximum);
        put16s(b, r.value);
        put8(b, uint32_t(r.colour));
        for (int v : {r.x0, r.y0, r.x1, r.y1}) put16s(b, v);
        put8(b, r.image ? 2 : 0);
    }
    put16s(b, int(l.labels.size()));
    for (const fdglabel& t : l.labels) {
        put16s(b, t.x);
        put16s(b, t.y);
    }
    put16s(b, int(l.textbuttons.size()));
    for (const fdgtextbutton& t : l.textbuttons) {
        for (int v : {t.id, t.x0, t.y0, t.x1, t.y1}) put16s(b, v);
        put8(b, 0);
    }
    put16s(b, int(l.listboxes.size()));
    for (const fdglistbox& lb : l.listboxes) put8(b, lb.second ? 2 : 1);
    bytes set = finset(fdgimages(l), pal);
    b.insert(b.end(), set.begin(), set.end());
    return b;
}

// Returns an empty string when the loader accepts the bytes, otherwise its message. The stream is
// opened for reading only, so the const_cast does not lead to writes into the caller's data.
std::string fdgselfcheck(const bytes& file, const char* name) {
    FILE* f = fmemopen(const_cast<uint8_t*>(file.data()), file.size(), "rb");
    if (!f) return "cannot be read back";
    dialog d;
    makedialognamed(d, name, nullptr);
    fdgoutcome o = readfdgbinaryfrom(f, d);
    std::string what = o.result == fdgresult::ok ? std::string() : fdgmessage(d, o);
    if (o.result == fdgresult::ok) {
        d.layoutfile = nullptr;  // ours to close
        closedialog(d);
    }
    std::fclose(f);
    return what;
}

}  // namespace forge
