// The warning box (a picture from dlgs\warn.fin with one line of text in
// the middle of the screen, for every refusal and notice to a human player)
// and the plainer message bar (black, white text). Both are modal: they
// return after a key (taken from the queue) or a left click and its
// release, with the screen under them restored and the cursor as before.
// Neither plays a sound.
#pragma once

#include <cstdint>
#include <vector>

struct screenrect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Where things go: the box of a w x h picture; the warning text's x for a
// text of the given width (it starts 25 pixels left of centre); the bar
// for a text of the given width.
screenrect warnboxplace(int w, int h);
int warntextx(int textwidth);
screenrect messagebarplace(int textwidth);

constexpr int warntexty = 232;
constexpr uint8_t warntextcolour = 17;

// A missing or damaged dlgs\warn.fin ends the game with fatalopen, as any
// file the game needs.
void warnbox(const char* text);
void messagebar(const char* text);

// A box or bar on the screen, not yet answered (the two steps of warnbox
// and messagebar, for tests): close puts the screen under it back.
struct shownbox {
    screenrect at;               // the saved rectangle, cut to the page
    std::vector<uint8_t> under;  // the screen beneath it
    bool shown = false;
    void close();
};
shownbox openwarnbox(const char* text, const char* name = "dlgs\\warn.fin");
shownbox openmessagebar(const char* text);

// The wait of both: until a key (taken) or a left click and its release.
void waitforanswer();

// For programs that nobody answers (the benchmarks): when set, every
// warning box and message bar only hands its text here and returns at once,
// drawing nothing and waiting for nothing.
extern void (*warnwatch)(const char* text);
