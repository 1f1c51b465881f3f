/*
 * Writes text at a label's place, in two ways. Labels with a set image put that image back first,
 * which erases the old text, and then write one text, several lines or the slots of the line
 * table. drawtextlabel instead shows the label's own text, plain or centred in a box, and keeps a
 * copy of the screen under it.
 */
#include "toolkit/textlabel.h"

#include "platform/drawing.h"
#include "platform/font.h"
#include "platform/mouse.h"
#include "platform/screen.h"

void maketextlabel(textlabel& l) { l = textlabel{}; }

namespace {

// A label without its image (a text layout's) has no background to draw.
void putback(const textlabel& l) {
    if (l.set.fromset) putsetimage(l.set, l.backimage, l.set.originx, l.set.originy);
}

}  // namespace

// Leaves the cursor alone, so a caller must have lifted it; writelabel does so.
void writelabelraw(textlabel& l, const char* text) {
    putback(l);
    showtext1(text ? text : "", l.x1, l.y1, l.textcolour);
}

void writelabel(textlabel& l, const char* text) {
    liftcursor();
    writelabelraw(l, text);
    dropcursor();
}

// A null text gives one empty line, and "\nA" gives an empty line and "A". Characters past the
// 99th of a line are dropped up to the next newline, while the tenth newline ends the whole text.
std::vector<std::string> splitlabellines(const char* text) {
    std::vector<std::string> lines(1);
    for (const char* c = text ? text : ""; *c; ++c) {
        if (*c == '\n') {
            if (lines.size() == labelmaxlines) break;  // the rest does not fit
            lines.emplace_back();
        } else if (lines.back().size() < labellinemax) {
            lines.back() += *c;
        }
    }
    return lines;
}

void writelabellines(textlabel& l, const char* text, int32_t step) {
    std::vector<std::string> lines = splitlabellines(text);
    liftcursor();
    // Once, before all the lines: putting the image back for each line would wipe out those
    // already written.
    putback(l);
    for (size_t i = 0; i < lines.size(); ++i)
        showtext1(lines[i].c_str(), l.x1, l.y1 + int32_t(i) * step, l.textcolour);
    dropcursor();
}

void allotlabellines(textlabel& l, int32_t n) {
    if (n < 0) n = 0;
    l.linecount = n;
    // Sets every slot to empty, so texts from an earlier allotment are gone.
    l.linetable.assign(size_t(n), std::string());
}

void setlabelline(textlabel& l, const char* text, int32_t i) {
    if (i < 0 || i >= l.linecount) return;  // no such slot
    l.linetable[size_t(i)] = text ? text : "";
}

void drawlabelback(textlabel& l) {
    liftcursor();
    putback(l);
    dropcursor();
}

void drawlabellines(textlabel& l) {
    drawlabelback(l);
    liftcursor();
    // Lines stand two font heights apart. An empty slot draws nothing but keeps its gap, so the
    // later lines do not move up.
    for (int32_t i = 0; i < l.linecount; ++i)
        if (!l.linetable[size_t(i)].empty())
            showtext1(l.linetable[size_t(i)].c_str(), l.x1, l.y1 + 2 * i * fontrows, l.textcolour);
    dropcursor();
}

void settextlabel(textlabel& l, int32_t, int32_t mode, const char* text, int32_t x1, int32_t y1, int32_t x2,
                  int32_t y2) {
    l.text = text ? text : "";
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    l.mode = mode;
}

void drawtextlabel(textlabel& l) {
    liftcursor();
    int32_t w = measuretext(l.text.c_str());
    // Grabbed at the first drawing only, before the text goes on the screen. In mode 1 the area
    // follows the text: one 40 pixels wide saves 50 across and fontrows + 2 down. Other modes save
    // the given rectangle.
    if (l.savedback.empty()) {
        int32_t x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
        if (l.mode == 1) x2 = l.x1 + w + 10, y2 = l.y1 + fontrows + 2;
        if (x2 > x1 && y2 > y1) {
            l.savedw = x2 - x1, l.savedh = y2 - y1;
            l.savedback.resize(size_t(l.savedw) * size_t(l.savedh));
            grabrect(l.savedback.data(), x1, y1, x2, y2);
        }
    }
    if (l.mode == 1) {
        showtext1(l.text.c_str(), l.x1, l.y1, l.textcolour);
    } else {
        strokeproc(l.x2, l.y1, l.x2, l.y2, l.light);
        strokeproc(l.x1, l.y2, l.x2, l.y2, l.light);
        strokeproc(l.x1, l.y1, l.x1, l.y2, l.dark);
        strokeproc(l.x1, l.y1, l.x2, l.y1, l.dark);
        // Centred by half widths: from x1 100 to x2 200, a text 40 wide starts at 100 + 50 - 20 =
        // 130.
        showtext1(l.text.c_str(), l.x1 + (l.x2 - l.x1) / 2 - w / 2, l.y1 + (l.y2 - l.y1) / 2 - fontrows / 2,
                  l.textcolour);
    }
    dropcursor();
}
