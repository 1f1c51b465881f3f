// dlgs\cancel.fdg: the prompt panel under the map while a target or a cell
// is picked. Its 384 x 74 background at (0,384) is the picker's zone; label
// 0 takes three lines 14 pixels apart, button 1 is Cancel.
#include <cstdio>
#include <vector>

#include "../fonts.h"
#include "magic/casting.h"
#include "notice.h"

namespace forge::layouts {

namespace {

// Every line the panel is given: the spells' prompts, the cell
// information's, the mine command's and the city dialog's shipping picks.
std::vector<const char*> promptlines() {
    std::vector<const char*> lines = {"Click on any mapped grid to get info.", "Choose an unearthed mine within",
                                      "city control to mine or stop mining.", "Use engineers for other mines.",
                                      "Select this city to cancel shipping.", "Select a friendly city. Future"};
    auto add = [&](const spellrow& r) {
        for (const char* l : r.prompt)
            if (l) lines.push_back(l);
    };
    for (int s = 0; s < 11; ++s) add(earthspell(s));
    for (int s = 0; s < 15; ++s) add(visionspell(s));
    for (int s = 0; s < 9; ++s) add(transportspell(s)), add(transportdestination(s));
    add(summoningspell());
    return lines;
}

fdglayout cancel() {
    const int rows = merlinfnt().h;
    noticespec s;
    s.x = 0, s.y = 384, s.w = 384, s.h = 74;
    // The longest prompt line ("Select a city to transport population ")
    // is about 300 pixels: the field takes all the width the button leaves.
    const int gap = 2, inset = framewidth + 2, bw = 54;
    box button{s.w - inset - gap - bw, (s.h - plateh) / 2, bw, plateh};
    s.textfield = {inset, framewidth + 3, even(button.x - gap - inset), s.h - 2 * (framewidth + 3)};
    s.textx = s.textfield.x + 3;
    s.texty = s.textfield.y + (s.textfield.h - (28 + rows)) / 2;
    for (const char* line : promptlines())
        if (s.textx + textwidth(merlinfnt(), line) > s.textfield.x + s.textfield.w)
            std::fprintf(stderr, "forge: dlgs\\cancel.fdg: the prompt \"%s\" does not fit its field\n", line);
    s.buttons = {{1, "Cancel", button}};
    s.seed = 502;
    return noticelayout(s);
}

}  // namespace

FORGE_STEP(layout_cancel) { writelayout(out, "dlgs\\cancel.fdg", cancel()); }

}  // namespace forge::layouts
