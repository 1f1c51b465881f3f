// The forged layouts of the city, slider, ship, control-panel, designer and
// units-view dialogs read with the game's own loader: every control these
// dialogs use is at its index with its id, the images sit where the dialogs
// draw, and the painted captions stay clear of the fields beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/picbuf.h"
#include "platform/picture.h"
#include "platform/spriteset.h"
#include "toolkit/fdgload.h"

namespace {

struct layout {
    dialog d;
    explicit layout(const char* name, bool palette = false) {
        makedialog(d);
        initdialog(d, name, nullptr);
        d.wantpalette = palette ? 1 : 0;
        fdgoutcome o = tryloadfdg(d);
        EXPECT_EQ(fdgmessage(d, o), fdgmessage(d, fdgoutcome{})) << name;
    }
    ~layout() { closedialog(d); }
    finitem image(int i) const { return i >= 0 && size_t(i) < d.items.size() ? d.items[size_t(i)] : finitem{}; }
    // The background picture's pixels, row by row.
    std::vector<uint8_t> background(finitem& bg) {
        bg = image(d.bgimage);
        unpackfinitem(d.layoutfile, bg, d.setbase);
        return std::vector<uint8_t>(picbuf, picbuf + size_t(bg.w) * size_t(bg.h));
    }
};

// The brightest colour (red, in DAC steps) in the columns [x0, x1) of the
// rows [y0, y1) of a picture, places outside it left out.
int brightestred(const std::vector<uint8_t>& px, const finitem& bg, const std::vector<uint8_t>& pal, int x0,
                 int x1, int y0, int y1) {
    int most = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, int(bg.h)); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, int(bg.w)); ++x)
            most = std::max(most, int(pal[size_t(px[size_t(y * bg.w + x)]) * 3]));
    return most;
}

void expectids(const dialog& d, std::initializer_list<int> ids) {
    ASSERT_EQ(d.buttons.size(), ids.size()) << d.layoutname;
    size_t i = 0;
    for (int id : ids) EXPECT_EQ(d.buttons[i++].id, id) << d.layoutname << " button " << i - 1;
}

TEST(CityLayouts, CityDialog) {
    layout l("dlgs\\city.fdg");
    const dialog& d = l.d;
    EXPECT_LE(d.width, 270);
    expectids(d, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_EQ(d.textbuttons.size(), 1u);
    EXPECT_EQ(d.textbuttons[0].id, 1);
    EXPECT_EQ(d.labels.size(), 3u);
    ASSERT_EQ(d.bars.size(), 4u);
    for (const bar& b : d.bars) {
        EXPECT_EQ(b.width, d.bars[0].width);
        EXPECT_EQ(b.maximum, 100);
    }
    ASSERT_EQ(d.pictures.size(), 7u);
    finitem backdrop = l.image(d.pictures[0].placeimage);
    EXPECT_GE(backdrop.w, 48);
    EXPECT_GE(backdrop.h, 56);
    EXPECT_EQ(d.items.size(), 33u);
}

TEST(CityLayouts, SlidersFillTheTroughUnderTheMap) {
    layout l("dlgs\\mainsl.fdg");
    const dialog& d = l.d;
    EXPECT_EQ(d.x, 4);
    EXPECT_EQ(d.y, 386);
    EXPECT_EQ(d.width, 186);
    EXPECT_EQ(d.height, 72);
    expectids(d, {1, 2, 3, 4});
    ASSERT_EQ(d.bars.size(), 4u);
    for (const bar& b : d.bars) EXPECT_EQ(b.width, d.bars[0].width);
    EXPECT_TRUE(d.pictures.empty() || d.picturecount == 0);
}

// The letters beside the sliders (W, S, G, M) end before the bars' frames:
// the two columns left of each frame hold only the trough.
TEST(CityLayouts, SliderLettersClearOfTheBarFrames) {
    layout l("dlgs\\mainsl.fdg");
    finitem bg;
    std::vector<uint8_t> px = l.background(bg);
    ASSERT_EQ(px.size(), size_t(186 * 72));
    const uint8_t trough = px[size_t(1 * bg.w + 1)];
    for (const bar& b : l.d.bars) {
        const int frame = b.x0 - l.d.x - 1;
        for (int y = b.y0 - l.d.y - 1; y <= b.y1 - l.d.y; ++y)
            for (int x = frame - 2; x < frame; ++x)
                EXPECT_EQ(px[size_t(y * bg.w + x)], trough) << "bar at y " << b.y0 << ", " << x << "," << y;
    }
}

TEST(CityLayouts, ShipDialog) {
    layout l("dlgs\\ship.fdg");
    const dialog& d = l.d;
    ASSERT_EQ(d.bars.size(), 1u);
    EXPECT_EQ(d.bars[0].value, 0);
    EXPECT_EQ(d.labels.size(), 1u);
    ASSERT_GE(d.buttons.size(), 2u);
    EXPECT_EQ(d.buttons[0].id, 1);
}

TEST(CityLayouts, ControlPanelFrameAndRows) {
    layout f("dlgs\\control.fdg");
    EXPECT_EQ(f.d.x, 406);
    EXPECT_EQ(f.d.y, 2);
    ASSERT_EQ(f.d.buttons.size(), 6u);
    // The scroll plates lie in the strip the panel saves (24 x 120).
    const button& up = f.d.buttons[4];
    const button& down = f.d.buttons[5];
    EXPECT_GE(up.x1 - f.d.x, 0);
    EXPECT_LE(up.x2 - f.d.x, 24);
    EXPECT_LE(up.y2 - f.d.y, 60);
    EXPECT_GE(down.y1 - f.d.y, 60);
    EXPECT_LE(down.y2 - f.d.y, 120);
    // The background leaves the strip out, so that the screen under it (the
    // stock numbers, the level) stays and is what covers unused plates.
    finitem bg = f.image(f.d.bgimage);
    EXPECT_EQ(bg.x, 24);
    EXPECT_EQ(bg.x + bg.w, 234);
    ASSERT_EQ(f.d.labels.size(), 1u);
    finitem corner = f.image(f.d.labels[0].backimage);
    EXPECT_EQ(corner.x + 406, 432);
    EXPECT_EQ(corner.y + 2 + 1, 49);
    struct { const char* name; size_t pictures, buttons, labels; } rows[] = {
        {"dlgs\\prod.fdg", 1, 1, 1}, {"dlgs\\uship.fdg", 1, 2, 1}, {"dlgs\\pship.fdg", 0, 2, 2}};
    for (auto& r : rows) {
        layout p(r.name);
        EXPECT_LE(p.d.width, 196) << r.name;
        EXPECT_LE(p.d.height, 56) << r.name;
        EXPECT_EQ(size_t(p.d.picturecount), r.pictures) << r.name;
        EXPECT_EQ(p.d.buttons.size(), r.buttons) << r.name;
        EXPECT_EQ(p.d.labels.size(), r.labels) << r.name;
        if (r.pictures) {
            finitem fig = p.image(p.d.pictures[0].placeimage);
            EXPECT_GE(fig.w, 48) << r.name;
            EXPECT_GE(fig.h, 54) << r.name;
        }
    }
}

TEST(CityLayouts, DesignerAndItsPreviews) {
    layout l("dlgs\\ubdlg.fdg");
    const dialog& d = l.d;
    EXPECT_EQ(d.width, 640);
    EXPECT_EQ(d.height, 480);
    expectids(d, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    finitem design = l.image(d.buttons[10].normalimage);
    EXPECT_GE(design.w, 64);
    EXPECT_GE(design.h, 72);
    EXPECT_EQ(d.buttons[10].normalimage, 21);
    EXPECT_EQ(d.labels.size(), 15u);
    ASSERT_EQ(d.listboxes.size(), 1u);
    EXPECT_EQ(d.listboxes[0].firstimage, 42);
    EXPECT_EQ(d.items.size(), 75u);  // 30 rows, then the iron, mithril and mount overlays
    for (int i = 0; i < 15; ++i) {
        finitem row = l.image(42 + 2 * i);
        EXPECT_EQ(row.x, 18);
        EXPECT_EQ(row.y, 149 + 21 * i);
    }
    std::vector<spriteframe> overlay;
    ASSERT_TRUE(loadsprites("anim\\ubspr.spr", overlay));
    EXPECT_GE(overlay.size(), 1u);
    for (const char* name : {"wtro", "whum", "wdwar", "wspear", "katana", "eng", "tank", "balthi", "fl", "chain"}) {
        std::string path = std::string("anim\\") + name + ".fin";
        std::unique_ptr<FILE, int (*)(FILE*)> f(machine::dosopen(path.c_str(), "rb"), std::fclose);
        ASSERT_TRUE(f) << path;
        std::vector<finitem> items;
        ASSERT_EQ(readfinset(f.get(), items, nullptr, false), finstatus::ok) << path;
        ASSERT_FALSE(items.empty());
        for (const finitem& it : items) {
            EXPECT_EQ(it.w, 254) << path;
            EXPECT_EQ(it.h, 190) << path;
        }
    }
}

}  // namespace

namespace {

// The units views' cards: every caption (HP, Mv, B1, B2, B3, Df) is
// painted wholly left of its field, with the two columns before the field
// left to the slate (the captions' ink is far brighter than it).
TEST(CityLayouts, UnitCardCaptionsBesideTheirFields) {
    for (const char* name : {"dlgs\\ownview.fdg", "dlgs\\enview.fdg"}) {
        layout l(name, true);
        ASSERT_EQ(l.d.palette.size(), 768u) << name;
        ASSERT_EQ(l.d.labels.size(), 9u) << name;
        finitem bg;
        std::vector<uint8_t> px = l.background(bg);
        for (size_t i = 3; i < 9; ++i) {
            finitem f = l.image(l.d.labels[i].backimage);
            EXPECT_LE(brightestred(px, bg, l.d.palette, f.x - 2, f.x, f.y, f.y + f.h), 40)
                << name << " label " << i;
            // The caption itself is there, left of the gap.
            EXPECT_GT(brightestred(px, bg, l.d.palette, f.x - 24, f.x - 2, f.y, f.y + f.h), 45)
                << name << " label " << i;
        }
    }
}

}  // namespace
