#include "shell/shutdown.h"

#include <cstdio>

#include "platform/cdaudio.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/lzss.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "shell/say.h"
#include "shell/startup.h"
#include "toolkit/music.h"

namespace {

void stopcdmusic() { stopmusic(cdplayer); }

// The shut-down order; without a mouse there is none to switch off, and the
// player is told why.
[[noreturn]] void shutdownsequence(bool nomouse) {
    restoretextmode();
    if (nomouse) say("\nMouse driver not found");
    closefnts();
    if (!nomouse) mouseoff(theframe().mouse);
    stopcdmusic();
    say("\nExiting Kelvorin...");
    if (soundready) closesound();
    removekeyboard();
    freeunpack();
    unhooktimer();
    say("\n");
    machine::dosexit(0);
}

}  // namespace

void quitgame() { shutdownsequence(false); }

void mousefailexit() { shutdownsequence(true); }
