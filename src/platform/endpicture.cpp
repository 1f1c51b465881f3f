/*
 * Shows full-screen closing pictures with a text, and a small banner that can be taken away again.
 * showvictory and showdefeat only choose the file, colours and positions; showend does the work,
 * from reading the picture into picbuf through the palette and the slide to the text and the final
 * key. The banner is independent of that: showplaying keeps the pixels it covers in playingsave,
 * and hideplaying puts them back.
 */
#include "platform/endpicture.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/picbuf.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/textreveal.h"
#include "platform/timer.h"

void (*endtextreveal)(int32_t, int32_t, const char*) = revealtext;

// The lines are broken by hand, because plaintext starts a new row only at a newline and does no
// wrapping.
const char* const victorytext =
    " You are victorious and Ybrel's underground is yours!  You cruelly\n execute the enemy leaders and begin a "
    "reign of terror unmatched in\n history, turning your empire into an underground nightmare that a\n denizen "
    "of Hell would shudder to look upon.\n Congratulations!\n Remember, this game is open-ended and many "
    "challenges await you!\n Try winning under more difficult settings or with another race. . .";
const char* const defeattext =
    " You've been defeated!      To add to your humiliation, you are pardoned\n and treated with fairness and "
    "dignity.\n Ybrel becomes a place full of flowers and beauty, and swords are\n made into plowshares.\n "
    "Pathetic.\n You'd best try again.  You'll do better next time. . .maybe.";

namespace {

constexpr int bannerx = 5, bannery = 405, bannerw = 450, bannerh = 50;
// Non-null exactly while a covered area is held, so the pointer also serves as the flag that the
// banner functions test.
std::unique_ptr<uint8_t[]> playingsave;

void setentry(int index, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t rgb[3] = {r, g, b};
    pausemixer();
    writedac(index, 1, rgb);
    resumemixer();
}

// Shows a text at once, one 25-pixel row per line, when no reveal is set.
void plaintext(int32_t x, int32_t y, const char* text) {
    std::string line;
    for (const char* p = text;; ++p) {
        // The terminating zero ends a line just as a newline does, so the last line is shown too:
        // "a\nb" puts a at y and b at y + 25.
        if (*p == '\n' || *p == 0) {
            showtext(line.c_str(), x, y, 255);
            line.clear();
            y += 25;
            if (*p == 0) break;
        } else {
            line += *p;
        }
    }
}

// Reads picture 0 of an end picture (640 x 480) into picbuf with its palette.
bool readendpicture(const char* name, uint8_t* palette) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(machine::dosopen(name, "rb"), std::fclose);
    if (!f) return false;
    std::vector<finitem> items;
    if (readfinset(f.get(), items, palette, true) != finstatus::ok || items.empty()) return false;
    // The slide in showend copies 640-byte rows down to row 479 of picbuf, so no other size will
    // do.
    if (items[0].w != 640 || items[0].h != 480) return false;
    unpackfinitem(f.get(), items[0], 0);
    return true;
}

int32_t showend(const char* name, int32_t lastrow, int32_t textx, int32_t texty, const uint8_t* textcolour,
                const char* text) {
    uint8_t palette[768];
    int32_t timer = newtimer(2);
    // The picture is read before the screen or palette is touched, so a failure leaves the display
    // as it was.
    if (!readendpicture(name, palette)) {
        freetimer(timer);
        return 0;
    }
    // The old screen is cleared before the palette changes; otherwise it would show for a moment
    // in the new picture's colours.
    fillarea(0, 0, 0, 640, 480);
    pausemixer();
    // Only entries 1 to 247 are loaded, hence the 3 bytes skipped for entry 0. Entry 255, used for
    // the text, lies outside that range and is set on its own.
    writedac(1, 247, palette + 3);
    resumemixer();
    setentry(255, textcolour[0], textcolour[1], textcolour[2]);
    // The picture slides down into the band y 120-359.
    for (int32_t n = 240; n >= lastrow; --n) {
        // Each step shows 240 picture rows starting at row n. The first, n = 240, ends exactly at
        // the picture's last row, so n must not start higher. A lastrow of 101 gives 140 steps and
        // leaves rows 101 to 340 in view.
        resettimer(timer);
        waittimer(timer);
        syncretrace();
        blitrect(picbuf + n * 640, 640, 240, 0, 120);
    }
    // The plain font: in the decorative one the defeat's first line is
    // wider than the reveal's band.
    const bool wasmerlin = &currentfont() == &merlinfont;
    pickfont(2);
    if (endtextreveal)
        endtextreveal(textx, texty, text);
    else
        plaintext(textx, texty, text);
    if (wasmerlin) pickfont(1);
    freetimer(timer);
    getkey();
    // Entry 255 was changed only for this text and goes back to full white, not to a saved value.
    setentry(255, 63, 63, 63);
    return 1;
}

}  // namespace

int32_t showvictory(int32_t race) {
    static const char* names[8] = {"dlgs\\troll.fin", "dlgs\\human.fin", "dlgs\\berg.fin", "dlgs\\gakk.fin",
                                   "dlgs\\nama.fin",  "dlgs\\tarc.fin",  "dlgs\\advar.fin", "dlgs\\dwarf.fin"};
    // The race is the index into names, so it is checked before use.
    if (race < 0 || race > 7) return 0;
    static const uint8_t colour[3] = {59, 59, 44};
    return showend(names[race], 101, 60, 140, colour, victorytext);
}

int32_t showdefeat() {
    static const uint8_t colour[3] = {58, 57, 11};
    return showend("dlgs\\lose.fin", 121, 70, 160, colour, defeattext);
}

bool playingshown() { return bool(playingsave); }

void showplaying() {
    if (playingsave) return;  // one save at a time: a second would lose the first
    std::unique_ptr<FILE, int (*)(FILE*)> f(machine::dosopen("dlgs\\playing.fin", "rb"), std::fclose);
    if (!f) return;
    std::vector<finitem> items;
    uint8_t palette[768];
    if (readfinset(f.get(), items, palette, false) != finstatus::ok || items.empty()) return;
    // The item's position counts from the banner's corner, not the screen's: x = 10 with w = 440
    // just fits the 450 columns.
    const finitem& it = items[0];
    // The banner must lie inside the saved area.
    if (it.x < 0 || it.y < 0 || it.x + it.w > bannerw || it.y + it.h > bannerh) return;
    // The nothrow form returns null when memory is short, which the next test turns into a quiet
    // return with nothing drawn.
    playingsave.reset(new (std::nothrow) uint8_t[bannerw * bannerh]);
    if (!playingsave) return;
    // The area must be saved before the banner is drawn, or hideplaying would restore the banner
    // itself. grabrect takes the far corner, exclusive, where blitrect takes a width and height.
    grabrect(playingsave.get(), bannerx, bannery, bannerx + bannerw, bannery + bannerh);
    putfinitem(f.get(), it, 0, bannerx, bannery);
}

void hideplaying() {
    if (!playingsave) return;
    blitrect(playingsave.get(), bannerw, bannerh, bannerx, bannery);
    // Releasing the save lets the next showplaying take a fresh one.
    playingsave.reset();
}
