// dlgs\maininf.fdg: the info panel in its niche at the top of the main
// screen: five stocks (bronze, iron, mithril, magic, food), each a small
// token beside a dark field that takes six digits of font 2 in light text.
#include "../fonts.h"
#include "mainview.h"
#include "style.h"

namespace forge::layouts {

namespace {

const rgbf panel{11, 10, 9}, rim{40, 28, 11}, fieldink{5, 4, 6};

struct token {
    rgbf colour;
    bool round;
};
const token tokens[5] = {{{52, 33, 12}, false},  // bronze ingot
                         {{36, 36, 38}, false},  // iron ingot
                         {{24, 40, 58}, false},  // mithril ingot
                         {{44, 20, 52}, true},   // a magic orb
                         {{22, 44, 12}, true}};  // a food gourd

fdglayout infopanel() {
    const int w = infow, h = infoh, row = 15;
    paint p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            float n = smoothnoise(float(x), float(y), 6.0f, 811) * 1.2f;
            p.at(x, y) = edge ? rim : rgbf{panel.r + n, panel.g + n, panel.b + n};
        }
    fdglayout out;
    out.x = infox;
    out.y = infoy;
    std::vector<box> fields;
    for (int i = 0; i < 5; ++i) {
        const int y = 3 + i * row;
        const token& t = tokens[i];
        if (t.round) {
            p.disc(10.5f, float(y) + 6.5f, 5.0f, t.colour);
            p.disc(9.0f, float(y) + 5.0f, 1.6f, shaded(t.colour, 1.35f));
        } else {
            p.rect(4, y + 4, 17, y + 10, t.colour);
            p.rect(6, y + 2, 15, y + 4, shaded(t.colour, 1.3f));
        }
        box f{22, y, w - 26, 13};
        for (int yy = f.y; yy < f.y + f.h; ++yy)
            for (int xx = f.x; xx < f.x + f.w; ++xx) p.at(xx, yy) = fieldink;
        fields.push_back(f);
    }
    looks l = quantized(p, p);
    out.background = cut(l, {0, 0, w, h}, false);
    const int rows = arialfnt().h;
    for (const box& f : fields) {
        fdglabel lab;
        lab.x = f.x + 4;
        lab.y = f.y + (f.h - rows) / 2;
        lab.back = cut(l, f, false);
        out.labels.push_back(std::move(lab));
    }
    return out;
}

}  // namespace

FORGE_STEP(layout_maininf) { writelayout(out, "dlgs\\maininf.fdg", infopanel()); }

}  // namespace forge::layouts
