// The run-length sprite rows: encoding, validation, the clipping blitter,
// the frame blitters, the shadow and the fog shape.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gamepalette.h"
#include "videofixture.h"

namespace {

using bytes = std::vector<uint8_t>;

// A reference: the image's pixels other than the key, laid on the target at
// (x, y) with the target's bounds respected.
void reference(const bytes& img, int w, int h, uint8_t key, bytes& target, int tw, int th, int x, int y) {
    // The double loop is kept plain on purpose of comparison: it reads the raw image and knows
    // nothing of runs, so it shares no clipping or decoding code with the blitters checked against
    // it.
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const int tx = x + c, ty = y + r;
            const uint8_t p = img[size_t(r) * w + size_t(c)];
            // The bounds are tested before the index is formed, since a negative tx or ty would
            // wrap to a huge size_t. At x = -2, image columns 0 and 1 are dropped and column 2
            // lands on target column 0.
            if (p != key && tx >= 0 && ty >= 0 && tx < tw && ty < th) target[size_t(ty) * tw + size_t(tx)] = p;
        }
}

// An image of w x h whose first pixel is the key 200, with runs of both kinds,
// copied zeros included.
bytes testimage(int w, int h, unsigned seed) {
    bytes img(size_t(w) * size_t(h));
    for (size_t i = 0; i < img.size(); ++i) {
        // A fixed recurrence on the seed gives the same image on each run, so a failing size can
        // be repeated. Unsigned arithmetic wraps without overflow trouble.
        seed = seed * 1103515245u + 12345u;
        const unsigned v = (seed >> 16) % 10;
        // Values 0 to 3 give the key, 4 gives a real zero, and 5 to 9 give 15 to 19. No opaque
        // pixel can therefore equal the key 200 or the background 99 used by the tests.
        img[i] = v < 4 ? 200 : v == 4 ? 0 : uint8_t(10 + v);
    }
    // encodesprite takes no key argument and treats the first pixel's colour as transparent, so
    // this pixel must be the key whatever the generator gave.
    img[0] = 200;
    return img;
}

// In the encoded rows 0x17 is followed by a count of pixels to skip, 0x0B by a count and that many
// pixels to copy, and 0 ends the row. In the third case the key is 9, so 1 0 3 becomes 0x0B 3 1 0
// 3 0, where the middle 0 is a pixel and not a row end.
TEST(EncodeSprite, RowsOfEachKind) {
    const struct {
        const char* name;
        int w, h;
        bytes img, want;
    } cases[] = {
        {"all transparent", 4, 1, {7, 7, 7, 7}, {0x17, 4, 0}},
        {"transparent by the first pixel", 3, 2, {5, 5, 5, 1, 2, 5}, {0x17, 3, 0, 0x0B, 2, 1, 2, 0x17, 1, 0}},
        {"opaque row", 3, 2, {9, 9, 9, 1, 0, 3}, {0x17, 3, 0, 0x0B, 3, 1, 0, 3, 0}},
        {"ends transparent", 5, 1, {4, 8, 8, 4, 4}, {0x17, 1, 0x0B, 2, 8, 8, 0x17, 2, 0}},
        {"alternating", 4, 1, {4, 1, 4, 2}, {0x17, 1, 0x0B, 1, 1, 0x17, 1, 0x0B, 1, 2, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodesprite(c.img.data(), c.w, c.h), c.want) << c.name;
        bytes out(encodedmax(c.w, c.h), 0xAA);
        // The length starts at -1 so that a call that never sets it fails the size check below,
        // before the output is compared.
        int32_t n = -1;
        encodesprite(c.img.data(), c.w, c.h, out.data(), n);
        ASSERT_EQ(size_t(n), c.want.size()) << c.name;
        EXPECT_TRUE(std::equal(c.want.begin(), c.want.end(), out.begin())) << c.name;
    }
}

// A count is one byte, so 255 is the widest run it can hold. Here one key pixel and 254 opaque
// ones need a skip of 2 bytes, a copy header of 2, the 254 pixels and the end code: 259 bytes.
TEST(EncodeSprite, AFullWidthRowFitsItsCount) {
    bytes img(255, 3);
    img[0] = 1;
    const bytes rows = encodesprite(img.data(), 255, 1);
    ASSERT_EQ(rows.size(), 2u + 2u + 254u + 1u);
    EXPECT_EQ(rows[0], 0x17);
    EXPECT_EQ(rows[1], 1);
    EXPECT_EQ(rows[2], 0x0B);
    EXPECT_EQ(rows[3], 254);
    EXPECT_TRUE(spriterowsvalid(rows.data(), rows.size(), 255, 1));
}

TEST(EncodeSprite, RoundTripsThroughTheBlitter) {
    for (int w : {1, 2, 17, 64, 255})
        for (int h : {1, 9}) {
            const bytes img = testimage(w, h, unsigned(w * 31 + h));
            const bytes rows = encodesprite(img.data(), w, h);
            ASSERT_LE(rows.size(), encodedmax(w, h));
            ASSERT_TRUE(spriterowsvalid(rows.data(), rows.size(), w, h)) << w << "x" << h;
            // Both targets start at 99, a value testimage never produces, so a transparent pixel
            // that was painted, or an opaque one that was missed, shows up as a difference.
            bytes got(size_t(w) * h, 99), want(got);
            blitsprite(rows.data(), w, h, got.data(), 0, 0, w, h);
            reference(img, w, h, 200, want, w, h, 0, 0);
            EXPECT_EQ(got, want) << w << "x" << h;
        }
}

// Each bad row breaks one rule while the rest stays plausible. In "zero run" the second skip still
// fills all 3 pixels, so only the count of 0 can cause the refusal; a 0 x 0 frame with no bytes is
// valid.
TEST(SpriteRows, BadFramesAreFound) {
    const struct {
        const char* name;
        int w, h;
        bytes rows;
        bool ok;
    } cases[] = {
        {"good", 3, 2, {0x17, 3, 0, 0x0B, 3, 1, 2, 3, 0}, true},
        {"empty frame", 0, 0, {}, true},
        {"unknown code", 3, 1, {0x12, 3, 0}, false},
        {"row too short", 3, 1, {0x17, 2, 0}, false},
        {"row too long", 3, 1, {0x0B, 4, 1, 2, 3, 4, 0}, false},
        {"zero run", 3, 1, {0x17, 0, 0x17, 3, 0}, false},
        {"too few end codes", 3, 2, {0x17, 3, 0}, false},
        {"bytes after the last row", 3, 1, {0x17, 3, 0, 0}, false},
        {"copy cut short", 3, 1, {0x0B, 3, 1, 2}, false},
        {"count cut off", 3, 1, {0x17}, false},
        {"no end code", 3, 1, {0x17, 3}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spriterowsvalid(c.rows.data(), c.rows.size(), c.w, c.h), c.ok) << c.name;
    const bytes bad{0x12};
    EXPECT_FALSE(checkspriteframe(bad.data(), bad.size(), 1, 1, "spr\\x.spr", 4));
}

// The fixture draws one 13 x 9 image on a 40 x 30 target in two ways: drawn() goes through the
// encoded rows, expected() through the raw pixels. Both start from the same background of 99, so
// whole buffers can be compared.
class BlitTest : public ::testing::Test {
protected:
    static constexpr int tw = 40, th = 30;
    static constexpr int w = 13, h = 9;
    bytes img = testimage(w, h, 7);
    // Members are initialised in the order they are declared, so img must stay above rows, which
    // is encoded from it.
    bytes rows = encodesprite(img.data(), w, h);

    bytes drawn(int x, int y) const {
        bytes t(size_t(tw) * th, 99);
        blitsprite(rows.data(), w, h, t.data(), x, y, tw, th);
        return t;
    }
    bytes expected(int x, int y) const {
        bytes t(size_t(tw) * th, 99);
        reference(img, w, h, 200, t, tw, th, x, y);
        return t;
    }
};

TEST_F(BlitTest, EveryPlaceMatchesTheReference) {
    // The ranges run one step beyond the places where the image just leaves the target: y from -10
    // to 31 and x from -14 to 41. This covers each edge and corner, partly and wholly clipped.
    for (int y = -h - 1; y <= th + 1; ++y)
        for (int x = -w - 1; x <= tw + 1; ++x) ASSERT_EQ(drawn(x, y), expected(x, y)) << x << "," << y;
}

TEST_F(BlitTest, WhollyOutsideDrawsNothing) {
    const bytes untouched(size_t(tw) * th, 99);
    // These are the nearest places with nothing visible. At x = -13 the image's last column falls
    // on -1, and at x = 40 its first falls just past column 39.
    for (auto [x, y] : {std::pair{-w, 0}, {0, -h}, {tw, 0}, {0, th}, {-w, -h}})
        EXPECT_EQ(drawn(x, y), untouched) << x << "," << y;
}

TEST_F(BlitTest, OneColumnLeftDropsExactlyColumnZero) {
    const bytes t = drawn(-1, 0);
    for (int r = 0; r < h; ++r)
        for (int c = 1; c < w; ++c) {
            const uint8_t p = img[size_t(r) * w + size_t(c)];
            EXPECT_EQ(t[size_t(r) * tw + size_t(c - 1)], p == 200 ? 99 : p);
        }
}

TEST_F(BlitTest, TheRightEdgeKeepsEachRowsLeftPartInPlace) {
    // At x = 35 only image columns 0 to 4 fit, on target columns 35 to 39; the other 8 must be
    // decoded past without being drawn.
    const bytes t = drawn(tw - 5, 3);
    EXPECT_EQ(t, expected(tw - 5, 3));
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < 5; ++c) {
            const uint8_t p = img[size_t(r) * w + size_t(c)];
            EXPECT_EQ(t[size_t(3 + r) * tw + size_t(tw - 5 + c)], p == 200 ? 99 : p) << r << "," << c;
        }
        // Nothing spills over to the start of the next row.
        EXPECT_EQ(t[size_t(4 + r) * tw], 99) << r;
    }
}

TEST_F(BlitTest, ClippedAndUnclippedPathsAgree) {
    bytes a(size_t(tw) * th, 99), b(a);
    blitsprite(rows.data(), w, h, a.data(), 4, 6, tw, th);
    // The raw blitter is given no target height and so cannot clip at the bottom. The place is
    // chosen wholly inside: columns 4 to 16 of 40 and rows 6 to 14 of 30.
    blitspriteraw(rows.data(), w, h, b.data(), 4, 6, tw);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, expected(4, 6));
}

TEST_F(BlitTest, CopiedZerosArePainted) {
    // The leading 1 makes 1 the key, so the two zeros are opaque data that must replace the 7s.
    bytes img2{1, 0, 0, 1};
    const bytes r2 = encodesprite(img2.data(), 4, 1);
    bytes t(4, 7);
    blitsprite(r2.data(), 4, 1, t.data(), 0, 0, 4, 1);
    EXPECT_EQ(t, (bytes{7, 0, 0, 7}));
}

// Frames for the frame blitters: colour 0 is their transparent colour.
struct frame {
    int w, h;
    bytes img, rows;
    // The constructor does not put the key in place itself: the caller's first pixel must be 0, or
    // another colour becomes the transparent one.
    frame(int w_, int h_, bytes px) : w(w_), h(h_), img(std::move(px)) {
        // Lead with a key pixel of 0 so that 0 is what the encoder skips.
        rows = encodesprite(img.data(), w, h);
    }
};

TEST(FrameBlitters, MirrorKeepsColourZeroTransparent) {
    frame f(3, 2, {0, 1, 2, 3, 0, 4});
    bytes t(size_t(5) * 3, 9);
    // The rows 0 1 2 and 3 0 4 turn into 2 1 0 and 4 0 3, laid from column 1. The zeros leave the
    // background 9, at the end of the first row and in the middle of the second.
    blitspritemirror(f.rows.data(), f.w, f.h, t.data(), 1, 1, 5, 3);
    EXPECT_EQ(t, (bytes{9, 9, 9, 9, 9, 9, 2, 1, 9, 9, 9, 4, 9, 3, 9}));
    // Off the left edge by one: the mirrored first column is dropped.
    bytes u(size_t(3) * 2, 9);
    blitspritemirror(f.rows.data(), f.w, f.h, u.data(), -1, 0, 3, 2);
    EXPECT_EQ(u, (bytes{1, 9, 9, 9, 3, 9}));
}

TEST(FrameBlitters, MeshMirrorsFirstThenLaysThePattern) {
    // Every pixel opaque but the key in the corner.
    frame f(4, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    bytes t(12, 99);
    blitspritemesh(f.rows.data(), 4, 3, t.data(), 0, 0, 4, 3, 1);
    // Mirrored rows: (3 2 1 0) (7 6 5 4) (11 10 9 8); colour on rows 0 and 2
    // at odd places of the decode area, 0 elsewhere; the key stays clear.
    EXPECT_EQ(t, (bytes{0, 2, 0, 99, 0, 0, 0, 0, 0, 10, 0, 8}));
    // The pattern's rows count from the first drawn row.
    bytes u(8, 99);
    // The last argument is 0 here, so the rows are not mirrored. Image row 0 is clipped away, row
    // 1 (4 5 6 7) takes the coloured pattern row and gives 0 5 0 7, and row 2 comes out all 0.
    blitspritemesh(f.rows.data(), 4, 3, u.data(), 0, -1, 4, 2, 0);
    EXPECT_EQ(u, (bytes{0, 5, 0, 7, 0, 0, 0, 0}));
}

TEST(FrameBlitters, RemapPassesEveryPixelThroughTheTable) {
    // The table would turn 0 into 255, but pixel 0 is the key and is skipped, so the first target
    // pixel keeps its 1 while 5 becomes 250.
    for (int i = 0; i < 256; ++i) remaptable[i] = uint8_t(255 - i);
    frame f(2, 1, {0, 5});
    bytes t{1, 1};
    blitspriteremap(f.rows.data(), 2, 1, t.data(), 0, 0, 2, 1);
    EXPECT_EQ(t, (bytes{1, 250}));
}

TEST(Palettes, EqualPalettesRemapToTheLowestEqualEntry) {
    uint8_t pal[768];
    // Only ten different colours exist, repeated every ten entries. Entry 25, for one, has the
    // colour of entry 5, and the lowest match must win even over the entry itself.
    for (int i = 0; i < 256; ++i) {
        pal[i * 3] = uint8_t(i % 10);
        pal[i * 3 + 1] = uint8_t(i % 10 * 2);
        pal[i * 3 + 2] = 0;
    }
    buildremaptable(pal, pal);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(remaptable[i], i % 10) << i;
}

TEST(Palettes, DarkColourOfADimColourIsBlack) {
    uint8_t pal[768] = {};
    // The greys rise by one every four entries, so entry 255 has level 63 and level 21 is held by
    // entries 84 to 87.
    for (int i = 1; i < 256; ++i) pal[i * 3] = pal[i * 3 + 1] = pal[i * 3 + 2] = uint8_t(i / 4);
    EXPECT_EQ(darkcolour(2, pal), 0);  // thirds (0,0,0)
    EXPECT_EQ(darkcolour(5, pal), 0);
    // (63,63,63) / 3 = 21: the first of 17-247 at 21 is entry 84.
    EXPECT_EQ(darkcolour(255, pal), 84);
    // The table is allocated with new[] and belongs to the caller, who must release it with
    // delete[].
    uint8_t* table = builddarktable(pal);
    EXPECT_EQ(table[255], 84);
    delete[] table;
}

class ShadowTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetspritesfortest();
        // A grey ramp gives entry 200 the level 50, which leaves plenty of darker entries for its
        // shadow colour to differ from 200.
        for (int i = 0; i < 256; ++i) gamepalette[i * 3] = gamepalette[i * 3 + 1] = gamepalette[i * 3 + 2] = uint8_t(i / 4);
    }
    void TearDown() override { resetspritesfortest(); }
    static constexpr int tw = 60, th = 60;
    frame fig() {
        // The corner 0 becomes the key, which makes the other 39 pixels of colour 200 opaque: a
        // nearly solid figure.
        bytes px(40, 200);
        px[0] = 0;
        return frame(4, 10, px);
    }
};

TEST_F(ShadowTest, FiguresAtOrBelowTheLightCastNone) {
    frame g = fig();
    for (int y : {41, 45, 55}) {
        bytes t(size_t(tw) * th, 200);
        lightpoint l{30, 50, 100};  // foot at y + 9: at 50 or below
        drawshadow(g.rows.data(), g.w, g.h, t.data(), 20, y, tw, th, l, 0);
        EXPECT_EQ(t, bytes(size_t(tw) * th, 200)) << y;
        // The shadow table must exist after the call even though no shadow was drawn.
        ASSERT_NE(shadowtable, nullptr);
    }
}

TEST_F(ShadowTest, ALowLightIsRaisedAboveTheFigure) {
    frame g = fig();
    bytes t(size_t(tw) * th, 200);
    lightpoint l{30, 58, 10};  // height 10 = h
    drawshadow(g.rows.data(), g.w, g.h, t.data(), 20, 5, tw, th, l, 0);
    // drawshadow changes the caller's light: a height not above the figure's 10 rows becomes 11,
    // both from 10 and from 3.
    EXPECT_EQ(l.height, 11);
    lightpoint m{30, 58, 3};
    drawshadow(g.rows.data(), g.w, g.h, t.data(), 20, 5, tw, th, m, 0);
    EXPECT_EQ(m.height, 11);
}

TEST_F(ShadowTest, TheShadowDarkensRowsAboveTheFootOnly) {
    frame g = fig();
    bytes t(size_t(tw) * th, 200);
    lightpoint l{22, 50, 40};
    drawshadow(g.rows.data(), g.w, g.h, t.data(), 20, 20, tw, th, l, 0);
    // The table is read only after drawshadow has run, as the fixture itself never builds it.
    const uint8_t dark = shadowtable[200];
    EXPECT_NE(dark, 200);
    int darkened = 0;
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x)
            if (t[size_t(y) * tw + size_t(x)] == dark) {
                ++darkened;
                EXPECT_LE(y, 29);  // foot row 29, none below it
            } else {
                EXPECT_EQ(t[size_t(y) * tw + size_t(x)], 200);
            }
    EXPECT_GT(darkened, 0);
}

TEST_F(ShadowTest, AShadowOffEveryEdgeStaysInTheTarget) {
    frame g = fig();
    // The 64 extra bytes are a guard behind the last row; any write that runs past the target's
    // end would change one of them.
    bytes t(size_t(tw) * th + 64, 200);
    lightpoint l{-500, 5000, 12};
    drawshadow(g.rows.data(), g.w, g.h, t.data(), 58, 100, tw, th, l, 1);
    for (size_t i = size_t(tw) * th; i < t.size(); ++i) ASSERT_EQ(t[i], 200) << i;
}

TEST(DarkMask, TheShapeHas1983Pixels) {
    int n = 0;
    for (int y = 0; y < darkmasksize; ++y)
        for (int x = 0; x < darkmasksize; ++x) n += darkmaskpixel(x, y);
    EXPECT_EQ(n, darkmaskpixels);
    EXPECT_FALSE(darkmaskpixel(-1, 0));
    EXPECT_FALSE(darkmaskpixel(0, 50));
}

TEST(DarkMask, StampAndEncodedBlobCoverTheSamePixels) {
    // The map view's buffer: rows of 432 bytes, the blob at (7, 3).
    constexpr int bw = 432, bh = 60;
    bytes stamped(size_t(bw) * bh, 9), blitted(stamped);
    // The mask is given a pointer to its top left pixel and the distance from the end of one mask
    // row to the start of the next, not the full row length.
    drawdarkmask(stamped.data() + 3 * bw + 7, bw - darkmasksize);

    // The background is 1 and the mask 0. The first pixel lies outside the shape, so 1 becomes the
    // key and the zeros are encoded as copied pixels.
    bytes img(size_t(fogblockbytes), 1);
    for (int y = 0; y < darkmasksize; ++y)
        for (int x = 0; x < darkmasksize; ++x)
            if (darkmaskpixel(x, y)) img[size_t(y) * darkmasksize + size_t(x)] = 0;
    const bytes blob = encodesprite(img.data(), darkmasksize, darkmasksize);
    ASSERT_LE(blob.size(), size_t(fogspritebytes));
    blitsprite(blob.data(), darkmasksize, darkmasksize, blitted.data(), 7, 3, bw, bh);
    EXPECT_EQ(stamped, blitted);
    int zeros = 0;
    for (uint8_t b : stamped) zeros += b == 0;
    EXPECT_EQ(zeros, darkmaskpixels);
}

TEST(DarkMask, TheForgedBlockIsTheShape) {
    // The block is looked for below the folder named by the variable, or below the working folder
    // when it is unset. A missing file fails the test.
    const char* dir = std::getenv("KELVORIN_DATA");
    const std::string path = std::string(dir ? dir : ".") + "/spr/black.blk";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    // The extra brackets around the first iterator keep this from being read as a function
    // declaration.
    const bytes blk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(blk.size(), size_t(fogblockbytes));
    // The block's own first byte gives its transparent colour, which must not be 0 or shape and
    // surroundings could not be told apart.
    const uint8_t transparent = blk[0];
    EXPECT_NE(transparent, 0);
    for (int y = 0; y < darkmasksize; ++y)
        for (int x = 0; x < darkmasksize; ++x)
            EXPECT_EQ(blk[size_t(y) * darkmasksize + size_t(x)], darkmaskpixel(x, y) ? 0 : transparent) << x << "," << y;
}

}  // namespace
