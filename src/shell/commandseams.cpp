#include "shell/commandseams.h"

#include "platform/sound.h"
#include "platform/warnbox.h"
#include "toolkit/music.h"

void notavailable() {
    playsfx(2);
    warnbox("Not available yet");  // temporary, until the command is built
}

void gamemusictick() { musictick(cdplayer); }
