/*
 * Plays two picture sets read from open files, one as a single faded still and one as an
 * animation. Keys are only tested for, never taken, so a key pressed during the first logo also
 * cuts the second short unless something reads it in between. Both end by clearing the screen.
 */
#include "platform/logos.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/fade.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "platform/sound.h"

namespace {

using fileptr = std::unique_ptr<FILE, int (*)(FILE*)>;

void retraces(int n) {
    for (int i = 0; i < n; ++i) syncretrace();
}

void clearscreen() { fillarea(0, 0, 0, 640, 480); }

}  // namespace

void playpublogo(const char* name) {
    fileptr f(machine::dosopen(name, "rb"), std::fclose);
    if (!f) return;
    uint8_t palette[768];
    std::vector<finitem> items = readfinheader(f.get(), palette, true, name);
    blackpalette();
    // A set without pictures has nothing to show.
    if (!items.empty()) {
        // The key is tested between stages, not inside them: a fade or the one-second delay, once
        // begun, runs to its end.
        if (!keywaiting()) putfinitem(f.get(), items[0], 0, 0, 0);
        if (!keywaiting()) fadein(palette, 1);
        if (!keywaiting()) machine::delayms(1000);
        if (!keywaiting()) fadeout(palette, 1);
    }
    f.reset();
    clearscreen();
}

void playdevlogo(const char* name) {
    uint8_t palette[768];
    retraces(60);
    fileptr f(machine::dosopen(name, "rb"), std::fclose);
    if (!f) return;
    // Only the header is read here; pictures come from the file as they are shown, so it stays
    // open until the last one.
    std::vector<finitem> items = readfinheader(f.get(), palette, true, name);
    pausemixer();
    writedac(0, 256, palette);
    resumemixer();
    for (size_t i = 0; i < items.size() && !keywaiting(); ++i) {
        retraces(3);
        putfinitem(f.get(), items[i], 0, 200, 140);
    }
    for (int i = 0; i < 120 && !keywaiting(); ++i) syncretrace();
    // Backward from the last picture there is (the set should hold 30).
    for (int i = int(items.size() < 30 ? items.size() : 30) - 1; i >= 0 && !keywaiting(); --i) {
        retraces(3);
        putfinitem(f.get(), items[size_t(i)], 0, 200, 140);
    }
    f.reset();
    clearscreen();
    retraces(60);
}
