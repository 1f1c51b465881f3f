// dlgs\race.fdg: the race choice. Eight race plates in the dialog's order
// (gakkar, nama, human, troll, berg, dwarf, tarchon, advar), each up,
// pressed and greyed (taken); the animation's recess at (400,82); the name
// field; Done.
#include "../fonts.h"
#include "shellscreen.h"

namespace forge::layouts {

namespace {

fdglayout racechoice() {
    screenwork w(1801);
    constexpr box anim{400, 82, 200, 160}, name{400, 292, 200, 26};
    const char* names[8] = {"Gakkar", "Nama", "Human", "Troll", "Berg", "Dwarf", "Tarchon", "Advar"};
    const int ids[8] = {4, 5, 2, 1, 3, 8, 6, 7};
    paint off(640, 480);
    for (paint* p : {&w.up, &w.down}) {
        carvedtitle(*p, "Choose your race", 320, 12);
        blackrecess(*p, anim, 5);
        caption(*p, "Your name", name.x, name.y - 18);
    }
    off = w.up;
    for (int i = 0; i < 8; ++i) {
        box b{70, 82 + i * 40, 170, 30};
        w.button(ids[i], names[i], b);
        offplate(off, b, names[i]);
    }
    w.button(9, "Done", {500, 436, 100, 28});
    for (paint* p : {&w.up, &w.down}) field(*p, name);
    looks l;
    fdglayout out = w.finish(l);
    looks greyed = quantized(off, off);
    for (int i = 0; i < 8; ++i) out.buttons[size_t(i)].off = cut(greyed, {70, 82 + i * 40, 170, 30}, false);
    out.textbuttons.push_back(w.textfield(1, name, l));
    return out;
}

}  // namespace

FORGE_STEP(layout_race) { writelayout(out, "dlgs\\race.fdg", racechoice()); }

}  // namespace forge::layouts
