/*
 * Scrolls the credit lines upward through an off-screen buffer and copies it to the options
 * screen. initcredits picks a grey for each slot from the palette and rewinds. After that
 * scrollcredits can be called on every pass of a loop: it returns at once until the timer runs
 * out, then creditstep redraws the window and moves the position up a pixel. The position, greys
 * and timer sit in the shared credits object, and before initcredits has run the timer is -1, so
 * nothing scrolls.
 */
#include "gamedialogs/credits.h"

#include <cstring>

#include "platform/font.h"
#include "platform/mouse.h"
#include "platform/picbuf.h"
#include "platform/screen.h"
#include "platform/timer.h"

// Our own credits: the team, the tools and the free material the forge uses.
const char* const creditlines[creditcount] = {
    "   KELVORIN",
    "   The Linux edition",
    " ",
    "   Game design",
    "      The Kelvorin team",
    " ",
    "   Programming",
    "      The Kelvorin team",
    "      Engine and machine layer",
    "      Dialogs and screens",
    "      World and turn rules",
    "      Battles and magic",
    "      Computer players",
    " ",
    "   Pictures and animation",
    "      Painted by the data forge",
    "      at build time",
    " ",
    "   Sound effects",
    "      Synthesised by the forge",
    " ",
    "   Fonts",
    "      DejaVu Serif and Sans",
    "      Bitstream Vera licence",
    " ",
    "   Tools",
    "      GNU Compiler Collection",
    "      CMake and Ninja",
    "      GoogleTest",
    "      Google Benchmark",
    " ",
    "   Libraries",
    "      SDL2 (zlib licence)",
    "      libmikmod (LGPL)",
    "      libpng (libpng licence)",
    "      FreeType (FTL or GPL)",
    " ",
    "   Testing",
    "      Headless runs on",
    "      virtual time",
    " ",
    "   Special thanks",
    "      Everyone who played",
    "      the early builds",
    " ",
    "   Licence",
    "      GPL-2.0-or-later",
    " ",
    "   The world beneath",
    "      five levels deep",
    "      seventy-five wide",
    " ",
    "   Eight races",
    "      troll, human, berg",
    "      gakkar, nama",
    "      tarchon, advar",
    "      and dwarf",
    " ",
    "   Dig well",
    "   and rule the deep",
    " ",
    " ",
    "   Thank you for playing",
    " ",
    "   Kelvorin",
};

creditscroll credits;

uint8_t nearestcreditcolour(int r, int g, int b, const uint8_t* palette) {
    int best = 0x3000, found = 0;
    for (int i = 1; i <= 239; ++i) {
        int dr = palette[3 * i] - r, dg = palette[3 * i + 1] - g, db = palette[3 * i + 2] - b;
        int d = dr * dr + dg * dg + db * db;
        if (d < best) best = d, found = i;
    }
    return uint8_t(found);
}

void initcredits(const uint8_t* palette) {
    credits.offset = 0;
    credits.top = 0;
    credits.blank = 17;
    // Slot 0 asks for (1, 1, 1) and slot 19 for (58, 58, 58), so a line darkens as it climbs from
    // slot to slot.
    for (int i = 0; i < creditslots; ++i)
        credits.grey[i] = nearestcreditcolour(3 * i + 1, 3 * i + 1, 3 * i + 1, palette);
    if (credits.timer < 0) credits.timer = newtimer(4);
}

void creditstep(uint8_t* area) {
    std::memset(area, 0, size_t(creditw) * credith);
    int rows = fontrows ? fontrows : 11;
    for (int i = 0; i < creditslots; ++i) {
        // With top 0 and blank 17 the first line falls in slot 17; slots 0 to 16 get negative
        // numbers and stay empty.
        int line = credits.top + i - credits.blank;
        if (line >= 0 && line < creditcount)
            textintobuf(creditlines[line], credits.grey[i], 0, credits.offset + i * rows, area, creditw, credith);
    }
    --credits.offset;
    // Moving the offset back a row and the lines one slot along cancel out, so nothing jumps. With
    // 11 rows, a line in slot 5 at -22 + 55 = 33 is next in slot 4 at -11 + 44 = 33.
    if (credits.offset <= -2 * rows) {
        credits.offset = -rows;
        if (credits.blank > 0) --credits.blank;
        else ++credits.top;
    }
    if (credits.top >= creditcount) {
        credits.top = 0;
        credits.offset = 0;
        credits.blank = 20;
    }
}

void scrollcredits() {
    if (credits.timer < 0 || !timerdone(credits.timer)) return;
    resettimer(credits.timer);
    uint8_t* area = picbuf + 4000;
    creditstep(area);
    // The test reaches 25 pixels past the window's left and top edges, so a cursor placed just
    // outside but hanging into it is lifted too.
    bool over = mousex > 165 && mousex < 490 && mousey > 205 && mousey < 450;
    if (over) liftcursor();
    blitrect(area, creditw, credith, creditx, credity);
    if (over) dropcursor();
}
