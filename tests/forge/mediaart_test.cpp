// The forge's warning box and logos: what the game's code expects of them.
#include <gtest/gtest.h>

#include "fonts.h"
#include "logos.h"
#include "palette.h"
#include "warnbox.h"

namespace {

// Weighs red by 3, green by 6 and blue by 1, so an entry of 63,63,63 gives 189 + 378 + 63 = 630.
// The argument is an entry number, not a byte offset: entry 20 has its red at 60, its green at 61
// and its blue at 62.
int brightness(const forge::palette& p, int i) {
    return p[size_t(i) * 3] * 3 + p[size_t(i) * 3 + 1] * 6 + p[size_t(i) * 3 + 2];  // 0..630
}

TEST(WarnBoxArt, LightWhereverTheLongestWarningFalls) {
    forge::finpicture box = forge::warnboxpicture();
    const forge::palette& pal = forge::gamepalette();
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.y, 0);
    // An even width makes box.w / 2 exact, so the box is centred on column 320 with equal halves.
    EXPECT_EQ(box.w % 2, 0);
    // The 50 is the margin that the text placement below adds to each text's width. With at least
    // this width no listed text can start left of the box.
    EXPECT_GE(box.w, forge::widestwarning() + 50);
    EXPECT_LE(box.w, 600);
    // The screen rows and columns the game writes each text on, in the box.
    int ox = 320 - box.w / 2, oy = 240 - box.h / 2;
    int textbright = brightness(pal, forge::warningtext);
    for (const char* text : forge::warningtexts) {
        int tw = forge::textwidth(forge::merlinfnt(), text);
        // The span of text plus 50 is centred, but the text starts at the left end of that span,
        // so the spare columns all lie to its right. A text 301 wide starts at 320 - 351 / 2 = 145
        // and ends before column 446.
        int tx = 320 - (tw + 50) / 2;
        // This must stop the test: a start left of the box would make x - ox negative below and
        // read pixels of another row, or from before the buffer.
        ASSERT_GE(tx, ox) << text;
        for (int y = 232; y < 232 + forge::merlinfnt().h; ++y)
            for (int x = tx; x < tx + tw; ++x) {
                // Turns a screen position into a box pixel by taking off the box's corner. The
                // first text row, 232, is row box.h / 2 - 8 of the box.
                int v = box.pixels[size_t((y - oy) * box.w + (x - ox))];
                ASSERT_GE(v, 17);
                ASSERT_LE(v, 247);
                ASSERT_GT(brightness(pal, v) - textbright, 300) << text << " " << x << "," << y;
            }
    }
    for (uint8_t v : box.pixels) {
        ASSERT_GE(v, 17);
        ASSERT_LE(v, 247);
    }
}

void expectcursorcolours(const forge::palette& p) {
    const forge::palette& game = forge::gamepalette();
    // The bounds are entry numbers scaled to bytes, three to an entry. The + 1 comes before the
    // scaling so that all three bytes of the last cursor entry are compared.
    for (int i = forge::cursorfirst * 3; i < (forge::cursorlast + 1) * 3; ++i) EXPECT_EQ(p[size_t(i)], game[size_t(i)]);
    EXPECT_EQ(p[0] + p[1] + p[2], 0);
}

TEST(LogoArt, PublisherLogoIsOneFullScreenPicture) {
    forge::logoset s = forge::publisherlogo();
    // Stops here on a wrong count, as the next line indexes the first picture.
    ASSERT_EQ(s.pictures.size(), 1u);
    const forge::finpicture& p = s.pictures[0];
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.w, 640);
    EXPECT_EQ(p.h, 480);
    expectcursorcolours(s.pal);
    // Something is there: many colours, and a bright lantern flame.
    int brightest = 0;
    // The pixels are looked up in the logo's own palette, which need match the game's only in the
    // entries checked above.
    for (uint8_t v : p.pixels) brightest = std::max(brightest, brightness(s.pal, v));
    EXPECT_GT(brightest, 550);
}

TEST(LogoArt, DeveloperLogoIsThirtyFramesThatChange) {
    forge::logoset s = forge::developerlogo();
    ASSERT_EQ(s.pictures.size(), 30u);
    for (size_t i = 0; i < s.pictures.size(); ++i) {
        const forge::finpicture& p = s.pictures[i];
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
        EXPECT_LE(p.w, 440);
        EXPECT_LE(p.h, 340);
        EXPECT_EQ(p.w % 2, 0);
        // The first frame has no predecessor. Later ones are compared with the frame just before,
        // so a frame may repeat an earlier one as long as it is not its neighbour.
        if (i) {
            EXPECT_NE(p.pixels, s.pictures[i - 1].pixels) << i;
        }
        for (uint8_t v : p.pixels) {
            ASSERT_GE(v, 17);
            ASSERT_LE(v, 247);
        }
    }
    expectcursorcolours(s.pal);
    // The same every time.
    EXPECT_EQ(forge::developerlogo().pictures[7].pixels, s.pictures[7].pixels);
}

TEST(GamePaletteArt, NamedAndLookedUpEntries) {
    const forge::palette& p = forge::gamepalette();
    // Widens the components to int, so they compare with the int arrays below and a failure prints
    // them as numbers.
    auto rgb = [&](int i) { return std::array<int, 3>{p[size_t(i) * 3], p[size_t(i) * 3 + 1], p[size_t(i) * 3 + 2]}; };
    EXPECT_EQ(rgb(0), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(rgb(255), (std::array<int, 3>{63, 63, 63}));
    // These thirteen entries share one red, which is why the uniqueness checks below start at 17.
    for (int i = 1; i <= 13; ++i) EXPECT_EQ(rgb(i), (std::array<int, 3>{60, 1, 0})) << i;
    // Every colour the game looks up is there exactly once in 17-247.
    const int looked[][3] = {{0, 57, 40}, {55, 53, 15}, {10, 12, 63}, {3, 3, 3}, {12, 49, 9}, {55, 0, 0},
                             {63, 37, 0}, {63, 13, 53}, {63, 63, 63}, {45, 10, 10}, {5, 5, 30}, {5, 40, 10},
                             {45, 18, 18}, {50, 50, 50}, {20, 14, 6}, {20, 35, 4}, {8, 35, 4}, {8, 56, 4},
                             {54, 48, 4}, {60, 57, 4}, {60, 61, 4}, {32, 32, 32}, {28, 28, 28}, {24, 24, 24},
                             {10, 30, 48}, {20, 37, 47}, {30, 44, 60}, {0, 0, 0}, {7, 7, 7}, {5, 5, 5},
                             {37, 25, 9}, {33, 21, 5}};
    for (auto& c : looked) {
        int n = 0;
        // The comparison binds tighter than +=, so each matching entry adds 1 to n.
        for (int i = 17; i <= 247; ++i) n += rgb(i) == std::array<int, 3>{c[0], c[1], c[2]};
        EXPECT_EQ(n, 1) << c[0] << "," << c[1] << "," << c[2];
        int e = forge::nearest(p, c[0], c[1], c[2]);
        // Compares colours, not entry numbers, because a colour may also stand outside 17-247:
        // black is entry 0 too, and white is entry 255 too.
        EXPECT_EQ(rgb(e), (std::array<int, 3>{c[0], c[1], c[2]}));
    }
    // The dwarf colour as the map code writes it (red 64) finds the dwarf entry.
    EXPECT_EQ(rgb(forge::nearest(p, 64, 13, 53)), (std::array<int, 3>{63, 13, 53}));
    // Dark text entries are dark, the light ones light.
    EXPECT_LT(brightness(p, forge::warningtext), 100);
    EXPECT_LT(brightness(p, forge::listtext), 100);
    EXPECT_GT(brightness(p, forge::minimapframe), 450);
    EXPECT_GT(brightness(p, forge::panellight), 450);
    // No two entries of 17-247 alike.
    for (int i = 17; i <= 247; ++i)
        for (int j = i + 1; j <= 247; ++j) ASSERT_NE(rgb(i), rgb(j)) << i << " " << j;
}

}  // namespace
