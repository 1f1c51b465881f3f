// The spells' data as the game reads it: the books' layouts, the bug's
// frames, the eye, and the warning box wide enough for every refusal.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fonts.h"
#include "magic/refusals.h"
#include "magic/spellbooks.h"
#include "platform/machine/machine.h"
#include "platform/spriteset.h"
#include "toolkit/dialog.h"
#include "toolkit/fdgload.h"
#include "warnbox.h"

namespace {

TEST(SpellArt, TheWarningBoxHoldsEveryRefusal) {
    // This is the width for text alone, without the 50 of margin, so a refusal exactly this wide
    // still passes.
    const int room = forge::widestwarning();
    for (size_t i = 0; i < refusal::count; ++i)
        EXPECT_LE(forge::textwidth(forge::merlinfnt(), refusal::all[i]), room) << refusal::all[i];
}

TEST(SpellArt, BooksHaveTheirButtonsAndLabel) {
    for (int school = 1; school <= 4; ++school) {
        const schoolbook& b = bookof(school);
        dialog d;
        initdialog(d, (std::string("data\\") + b.layout).c_str(), nullptr);
        ASSERT_EQ(tryloadfdg(d).result, fdgresult::ok) << b.layout;
        // Beyond the count the book states, a layout holds five more buttons: a book with 10 must
        // load 15.
        ASSERT_EQ(int(d.buttons.size()), b.buttons + 5) << b.layout;
        ASSERT_GE(d.labels.size(), 1u);
        for (size_t i = 0; i < d.buttons.size(); ++i) {
            const button& x = d.buttons[i];
            // Ids follow the order in the layout, starting at 1, so the button at index 0 has id
            // 1.
            EXPECT_EQ(x.id, int(i) + 1);
            EXPECT_GE(x.x1, 0);
            EXPECT_LE(x.x2, 640);
            EXPECT_LE(x.y2, 480);
            EXPECT_EQ((x.x2 - x.x1) % 2, 0);
            // Only the book's own buttons, which come first, need a second image; the five after
            // them are exempt.
            if (int(i) < b.buttons) {
                EXPECT_GE(x.imagecount, 2) << "an off image";
            }
            // Looking only at earlier buttons tests each pair once. The comparisons are strict, so
            // buttons may share an edge: spans 10-20 and 20-30 do not meet.
            for (size_t k = 0; k < i; ++k) {
                const button& y = d.buttons[k];
                EXPECT_FALSE(x.x1 < y.x2 && y.x1 < x.x2 && x.y1 < y.y2 && y.y1 < x.y2) << i << " meets " << k;
            }
        }
        closedialog(d);
    }
}

TEST(SpellArt, BugFramesAndEye) {
    FILE* f = std::fopen("data/dlgs/bug.fin", "rb");
    ASSERT_TRUE(f);
    std::vector<uint8_t> data(1 << 20);
    // Trims the buffer to the bytes read, so that data.size() can serve as the file's length in
    // the last check.
    data.resize(std::fread(data.data(), 1, data.size(), f));
    std::fclose(f);
    // Reads four bytes, lowest first: 31, 0, 0, 0 gives 31.
    auto i32 = [&](size_t at) { return int(data[at] | data[at + 1] << 8 | data[at + 2] << 16 | data[at + 3] << 24); };
    ASSERT_GE(i32(775), 31);
    size_t at = 779;
    for (int k = 0; k < i32(775); ++k) {
        // Each picture has a 16-byte header with its width at 8 and height at 12, then one byte
        // per pixel. A 32 by 32 picture therefore moves at on by 16 + 1024 = 1040.
        int w = i32(at + 8), h = i32(at + 12);
        EXPECT_EQ(w % 2, 0);
        EXPECT_EQ(w, 32);
        EXPECT_EQ(h, 32);
        at += 16;
        EXPECT_EQ(data[at], 0) << "the first pixel is the transparent one";
        at += size_t(w) * size_t(h);
    }
    // The walk must end exactly at the end of the file, with no bytes left over.
    EXPECT_EQ(at, data.size());
    std::vector<spriteframe> eye;
    ASSERT_TRUE(loadsprites("data\\spr\\eye.spr", eye));
    EXPECT_GE(eye.size(), 4u);
    for (const spriteframe& fr : eye) {
        EXPECT_LE(fr.w, 36);
        EXPECT_LE(fr.h, 36);
        EXPECT_EQ(fr.x, 0);
        EXPECT_EQ(fr.y, 0);
    }
}

}  // namespace
