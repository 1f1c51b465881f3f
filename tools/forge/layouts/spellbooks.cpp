// The spell books (dlgs\espell.fdg, sspell.fdg, tspell.fdg, vspell.fdg):
// an open book over the cavern wall, one bronze plate per spell with its
// name and price (greyed when it cannot be cast), the four books' tabs and
// Cancel below, and the description field at the lower right (label 0).
// Buttons in file order are the ids: spells 1..N, then earth, summoning,
// vision, transport and cancel.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../fonts.h"
#include "art/figures.h"
#include "magic/spellbooks.h"
#include "shellscreen.h"
#include "world/itemstat.h"

namespace forge {
bytes statsimage();
}

namespace forge::layouts {

namespace {

struct bookspec {
    const char* file;
    const char* title;
    std::vector<const char*> names;  // per button
    std::vector<int> figures;        // per button: the figure.spr frame shown on it, or none
    int school;
    uint32_t seed;
};

// The label's field: the description lines start at (label.x + 4, label.y + 3).
// It reaches left of where the bug is always taken off before writing:
// the widest earth text needs the room, and the bug also comes off when its
// window meets the field.
constexpr box labelfield{208, 360, 426, 96};
constexpr int bugframe = 32;

std::vector<const char*> texts(int school) {
    const schoolbook& b = bookof(school);
    return std::vector<const char*>(b.texts, b.texts + b.buttons);
}

// A unit figure on a plate, at its left end; dimmed on a greyed plate.
void figureon(paint& p, const art::frame& f, int x, int y, float k) {
    for (int r = 0; r < f.h; ++r)
        for (int c = 0; c < f.w; ++c) {
            uint8_t v = f.at(c, r);
            if (!v || !p.inside(x + c, y + r)) continue;
            art::colour col = art::palettecolour(v);
            p.at(x + c, y + r) = shaded(rgbf{col.r, col.g, col.b}, k);
        }
}

void openbook(paint& p) {
    // Leather covers, two pages and the spine.
    const rgbf leather{22, 10, 6}, page{58, 52, 38}, pageshade{48, 42, 30};
    p.rect(12, 22, 628, 474, leather);
    for (int y = 30; y < 466; ++y)
        for (int x = 22; x < 618; ++x) {
            float fromspine = std::abs(x - 320) / 300.0f;
            rgbf c = lerp(pageshade, page, std::min(1.0f, fromspine * 3.0f));
            float n = noise(x, y, 4417) * 0.7f;
            p.at(x, y) = {c.r + n, c.g + n, c.b + n * 0.8f};
        }
    p.rect(318, 26, 322, 470, leather);
}

fdglayout book(const bookspec& s) {
    screenwork w(s.seed);
    paint off(640, 480);
    for (paint* p : {&w.up, &w.down}) {
        openbook(*p);
        caption(*p, s.title, 40, 8);
    }
    off = w.up;
    const int n = int(s.names.size());
    const int percolumn = (n + 1) / 2;
    std::vector<box> places;
    for (int i = 0; i < n; ++i) {
        box b{i < percolumn ? 40 : 330, 40 + (i % percolumn) * 40, 270, 36};
        std::string text = std::string(s.names[size_t(i)]) + "  " + std::to_string(bookof(s.school).costs[i]);
        if (textwidth(merlinfnt(), text.c_str()) > b.w - 8)
            std::fprintf(stderr, "forge: %s: \"%s\" does not fit its plate\n", s.file, text.c_str());
        w.button(i + 1, text.c_str(), b);
        offplate(off, b, text.c_str());
        places.push_back(b);
        if (!s.figures.empty()) {
            static const std::vector<art::frame> figures = art::figuresprites();
            const art::frame& f = figures[size_t(s.figures[size_t(i)])];
            const int fx = b.x + 4, fy = b.y + (b.h - f.h) / 2;
            figureon(w.up, f, fx, fy, 1.0f);
            figureon(w.down, f, fx + 1, fy + 1, 0.9f);
            figureon(off, f, fx, fy, 0.55f);
        }
    }
    const char* others[5] = {"Earth", "Summon", "Vision", "Transport", "Cancel"};
    const box otherplaces[5] = {{20, 340, 86, 34}, {112, 340, 86, 34}, {20, 382, 86, 34},
                                {112, 382, 86, 34}, {20, 424, 178, 34}};
    for (int i = 0; i < 5; ++i) w.button(n + 1 + i, others[i], otherplaces[i]);
    for (paint* p : {&w.up, &w.down, &off}) field(*p, labelfield);
    looks l;
    fdglayout out = w.finish(l);
    looks greyed = quantized(off, off);
    for (int i = 0; i < n; ++i) out.buttons[size_t(i)].off = cut(greyed, places[size_t(i)], false);
    fdglabel label;
    label.x = labelfield.x + 4;
    label.y = labelfield.y + 3;
    label.back = cut(l, labelfield, false);
    out.labels.push_back(std::move(label));

    // The description must fit its field in font 1, three lines 14 apart,
    // and the field must lie where the bug is taken off before writing.
    const int rows = merlinfnt().h;
    if (28 + rows > labelfield.h - 3)
        std::fprintf(stderr, "forge: %s: three description lines do not fit\n", s.file);
    if (labelfield.y < 240 + (bugframe + 20) / 2)
        std::fprintf(stderr, "forge: %s: the description field is not where the bug stands aside\n", s.file);
    for (const char* t : texts(s.school)) {
        std::string all(t);
        size_t at = 0;
        while (at <= all.size()) {
            size_t end = all.find('\n', at);
            std::string line = all.substr(at, end == std::string::npos ? std::string::npos : end - at);
            int tabs = 0, width = 0;
            std::string tail;
            for (char c : line) {
                if (c == '\t') ++tabs, tail.clear();
                else tail += c;
            }
            width = tabs ? tabs * 110 + textwidth(merlinfnt(), tail.c_str()) : textwidth(merlinfnt(), line.c_str());
            if (label.x + width > labelfield.x + labelfield.w)
                std::fprintf(stderr, "forge: %s: \"%s\" (%d) is wider than the description field\n", s.file, line.c_str(), width);
            if (end == std::string::npos) break;
            at = end + 1;
        }
    }
    return out;
}

// The creatures' names of the summoning buttons, from the item table.
std::vector<std::string> creaturenames() {
    bytes image = statsimage();
    std::vector<itemstat> table(itemcount);
    parsestats(image.data(), image.size(), table.data());
    endstatnames(table.data(), itemcount);
    std::vector<std::string> names;
    const schoolbook& b = bookof(schoolsummoning);
    for (int i = 0; i < b.buttons; ++i) names.emplace_back(table[size_t(81 + b.spells[i])].itemname);
    return names;
}

}  // namespace


FORGE_STEP(layout_spellbooks) {
    std::vector<std::string> names = creaturenames();
    // The creatures' figures follow the eight races' fifteen each.
    std::vector<int> creaturefigures;
    const schoolbook& sb = bookof(schoolsummoning);
    for (int i = 0; i < sb.buttons; ++i) creaturefigures.push_back(8 * 15 + sb.spells[i]);
    std::vector<const char*> creatures;
    for (const std::string& n : names) creatures.push_back(n.c_str());
    const bookspec specs[4] = {
        {"dlgs\\espell.fdg", "Earth magic",
         {"Weaken metal", "Weaken food", "Hole up", "Hole down", "Remove stone", "Enchant food", "Wall of stone",
          "Find metal", "Bless metal", "Find all metal", "Devastate city"}, {}, 1, 2101},
        {"dlgs\\sspell.fdg", "Summoning",
         creatures, creaturefigures, 2, 2102},
        {"dlgs\\tspell.fdg", "Transport",
         {"Move people", "Raise group", "Sink group", "Short jump", "Long jump", "Transfer resource", "Far jump",
          "Great jump", "Banish foe"}, {}, 3, 2103},
        {"dlgs\\vspell.fdg", "Vision",
         {"Small map", "Map", "Small scry", "Hide two", "Great map", "Scry", "Find armies", "Find resources",
          "Great scry", "The eye", "Hide five", "Map level", "Hide group", "Find all armies"}, {}, 4, 2104},
    };
    for (const bookspec& s : specs) writelayout(out, s.file, book(s));
}

}  // namespace forge::layouts
