/*
 * Shows the start menu with its animations and turns a key or a pressed control into a choice.
 * runstartdlg reads the animation file whole and then loops: a menu letter goes to handlestartdlg
 * at once, a picture is drawn whenever the timer expires, and control events reach the handler
 * with key 0. A result below 1 keeps the menu up. initstartdlg must come first, as it makes the
 * timer.
 */
#include "shell/startdialog.h"

#include <cstdio>
#include <string>

#include "gamedialogs/buttonpass.h"
#include "platform/fatal.h"
#include "platform/keyboard.h"
#include "platform/lzss.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/picbuf.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "shell/commandseams.h"
#include "toolkit/loopmouse.h"
#include "toolkit/runloop.h"

void makestartdlg(startdlg& s) { makedialog(s.base); }

void initstartdlg(startdlg& s, const char* layout, mousestate* mouse) {
    initdialog(s.base, layout, mouse);
    // Made once; a second initialisation keeps the timer it has.
    if (s.animtimer < 0) s.animtimer = newtimer(2);
}

void resetstartdlg(startdlg& s) { s.base.eventkind = 0; }

int32_t handlestartdlg(startdlg& s, uint8_t key) {
    dialog& d = s.base;
    if (key) {
        d.eventkind = eventbutton;
        switch (key) {
        case 's': case 'S': d.command = 1; break;
        case 'c': case 'C': d.command = 2; break;
        case 'r': case 'R': d.command = 3; break;
        case 'o': case 'O': d.command = 4; break;
        case 'q': case 'Q': d.command = 5; break;
        }
    }
    if (d.eventkind != eventbutton) return 5;
    switch (d.command) {
    case 1: return 1;
    case 2: {
        // Opened only to see that an autosave exists; without one the result is 0 and the menu
        // stays.
        FILE* f = machine::dosopen("saver\\autosave.000", "rb");
        if (!f) return 0;
        std::fclose(f);
        return 2;
    }
    case 3: return 3;
    case 4: return 4;
    default: return 5;
    }
}

bool readmainanim(const char* name, mainanimset& out, const char*& why) {
    // The reason is set ahead of each step that can fail, so it means something only when the
    // result is false.
    why = "is missing";
    FILE* f = machine::dosopen(name, "rb");
    if (!f) return false;
    why = "is damaged";
    finstatus st = readfinset(f, out.items, nullptr, false);
    // 3 * 31 - 1 is 92 pictures. The highest index next() gives is 2 * 31 + 29 = 91, so the last
    // run may lack its final, undrawn picture.
    bool ok = st == finstatus::ok && out.items.size() >= size_t(mainanimcount * mainanimrun - 1);
    if (ok) {
        std::fseek(f, 0, SEEK_END);
        long len = std::ftell(f);
        ok = len > 0;
        if (ok) {
            out.image.resize(size_t(len) + 1);
            std::fseek(f, 0, SEEK_SET);
            ok = std::fread(out.image.data(), 1, size_t(len), f) == size_t(len);
        }
        // The sum is made in 64 bits, so a large offset and size cannot wrap round and pass the
        // test.
        for (const finitem& it : out.items)
            if (ok && (it.offset < 0 || it.size < 0 || int64_t(it.offset) + it.size > len)) ok = false;
    }
    std::fclose(f);
    return ok;
}

int animcounter::next() {
    // The calls give 0, 31, 62, then 1, 32, 63, and so on; after frame 29 the frame returns to 0.
    if (a == mainanimcount) {
        a = 0;
        f = f == mainanimframes - 1 ? 0 : f + 1;
    }
    return a++ * mainanimrun + f;
}

int32_t runstartdlg(startdlg& s) {
    dialog& d = s.base;
    mainanimset set;
    const char* why = "";
    if (!readmainanim("anim\\mainanim.fin", set, why))
        fatalexit((std::string("\nanim\\mainanim.fin ") + why).c_str(), 1);  // a stop, not a quit
    d.eventkind = eventnone;
    endhiddenifopen();
    animcounter counter;
    int32_t choice = 0;
    int32_t rightpress = 0;
    while (choice < 1) {
        if (keywaiting()) {
            uint8_t k = getkey();
            if (k == 's' || k == 'c' || k == 'r' || k == 'o' || k == 'q' || k == 'S' || k == 'C' || k == 'R' ||
                k == 'O' || k == 'Q') {
                choice = handlestartdlg(s, k);
                continue;
            }
        }
        if (timerdone(s.animtimer)) {
            resettimer(s.animtimer);
            // Worked out before next() moves the counters on, with the same wrap, so that place
            // and picture belong together.
            int anim = counter.a == mainanimcount ? 0 : counter.a;
            const finitem& it = set.items[size_t(counter.next())];
            int x = mainanimx[anim], y = mainanimy[anim];
            unpack(set.image.data() + it.offset, uint32_t(it.size), uint32_t(it.w) * uint32_t(it.h));
            syncretrace();
            // A cursor up to 25 pixels left of or above the picture also counts as near, and is
            // lifted so that the two do not overdraw each other.
            bool near = mousex > x - 25 && mousex < x + it.w && mousey > y - 25 && mousey < y + it.h;
            if (near) liftcursor();
            blitrect(picbuf, it.w, it.h, x, y);
            if (near) dropcursor();
        }
        trackmouse();
        if (d.mouse) snapmouse(*d.mouse);
        gamemusictick();
        // Cleared before polling, so that an old event is not handled twice.
        d.eventkind = eventnone;
        pollcontrols(d, rightpress);
        if (eventforhandler(d, rightpress)) choice = handlestartdlg(s, 0);
        machine::idle();
    }
    return choice;
}
