/*
 * Lets the player compose the unit the selected city builds, and leaves the city alone until the
 * Build command. runubdlg loads the city's last design through opendesign, then polls keys,
 * buttons and list and passes events to handleubdlg, whose result 0 ends the loop. A category
 * fills the list, a pick changes the design bytes, and designcosts then works out the costs again.
 * They share productioncost, where 0 stands for no unit at all, so it must be non-zero before
 * designcosts is called for a real unit.
 */
#include "gamedialogs/ubdlg.h"

#include <cstdio>

#include "gamedialogs/buttonpass.h"
#include "gamedialogs/ubpanel.h"
#include "platform/gamepalette.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "platform/timer.h"
#include "platform/warnbox.h"
#include "rules/workforce.h"
#include "toolkit/runloop.h"
#include "world/gamestate.h"

namespace {

constexpr uint8_t esc = 27;
bool remapbuilt = false;

// Buttons by position: ten categories, the design button, Build, Cancel.
constexpr int designbutton = 10;

const player& owner(const ubdlg& u) { return u.gs->players[u.gs->curplayer]; }

// A player without a research record counts as level 0 in each area.
int16_t researchlevel(const gamestate& gs, int area) {
    const player& p = gs.players[gs.curplayer];
    return p.researchrecord ? p.researchrecord->levels[area] : 0;
}

const itemstat* item(const gamestate& gs, int n) {
    return gs.itemtable && n >= 0 && n < itemcount ? &gs.itemtable[n] : nullptr;
}

bool categorylocked(const ubdlg& u, int32_t command) {
    if (command >= 4 && command <= 6) return !u.ironallowed;
    if (command >= 7 && command <= 9) return !u.mithrilallowed;
    if (command == 10) return !u.mountsallowed;
    return false;
}

}  // namespace

void makeubdlg(ubdlg& u) { makedialog(u.base); }

void initubdlg(ubdlg& u, const char* layout, mousestate* mouse, gamestate* gs) {
    for (uint8_t& b : u.design) b = 0;
    for (uint8_t& b : u.saveddesign) b = 0;
    u.gs = gs;
    u.productioncost = gs && gs->itemtable ? gs->itemtable[0].productioncost : 0;
    initdialog(u.base, layout, mouse);
    // The timer is made only when there is none, so a second init does not take another; freeubdlg
    // sets it back to -1.
    if (u.previewtimer < 0) u.previewtimer = newtimer(6);
}

void freeubdlg(ubdlg& u) {
    freepreview();
    if (u.previewtimer >= 0) freetimer(u.previewtimer);
    u.previewtimer = -1;
}

void resetubdlg(ubdlg& u) { u.base.eventkind = 0; }

// The reverse of categoryof: armour (2) of tier 3 gives 2 + 2 x 3 = 8, and entry 8 of the table
// holds kind 2, tier 3.
int32_t categorycommand(int kind, int tier) { return kind == 4 ? 10 : kind + (tier - 1) * 3; }

// Entry 0 serves commands outside 1 to 10: its last item lies below its first, so a loop over the
// range does nothing.
categoryinfo categoryof(int32_t c) {
    static const categoryinfo table[11] = {
        {0, 0, 0, -1},  {1, 1, 8, 18},  {2, 1, 67, 70}, {3, 1, 19, 22}, {1, 2, 23, 36}, {2, 2, 71, 75},
        {3, 2, 37, 42}, {1, 3, 43, 56}, {2, 3, 76, 80}, {3, 3, 57, 62}, {4, 1, 63, 66},
    };
    return c >= 1 && c <= 10 ? table[c] : table[0];
}

bool itemallowed(const gamestate& gs, int n) {
    const itemstat* it = item(gs, n);
    if (!it) return false;
    if (researchlevel(gs, 0) < it->researchlevel) return false;
    // Items of a class above 5 and the mounts 63 to 66 must pass both levels; other items need
    // only the first.
    bool crewormount = it->itemclass > 5 || (n >= 63 && n <= 66);
    return !crewormount || researchlevel(gs, 1) >= it->secondlevel;
}

// Adds up the design from scratch, so calling it again does not count an item twice. The dwarf's
// share is cut to a whole number: 10 bronze become 30 / 4 = 7.
void designcosts(ubdlg& u) {
    if (u.productioncost == 0) {
        u.bronzecost = u.ironcost = u.mithrilcost = 0;
        return;
    }
    // A bare unit costs 10, which keeps it apart from the 0 that means no unit.
    int32_t production = 10, bronze = 0, iron = 0, mithril = 0;
    for (int slot : {designweapon, designarmour, designmount, designcrew}) {
        const itemstat* it = u.design[slot] ? item(*u.gs, u.design[slot]) : nullptr;
        if (!it) continue;
        production += it->productioncost;
        if (u.design[slot] == 20) production += u.wizardcost;
        bronze += it->bronzecost, iron += it->ironcost, mithril += it->mithrilcost;
    }
    // One cost for one design: a dwarf pays three quarters of each metal's
    // total, however the design was put together.
    if (owner(u).race == 7) bronze = bronze * 3 / 4, iron = iron * 3 / 4, mithril = mithril * 3 / 4;
    u.productioncost = int16_t(production);
    u.bronzecost = int16_t(bronze), u.ironcost = int16_t(iron), u.mithrilcost = int16_t(mithril);
}

void opendesign(ubdlg& u) {
    city& c = *u.gs->selcity;
    const player& p = owner(u);
    u.designkind = c.designstate1 >= 1 && c.designstate1 <= 4 ? c.designstate1 : 1;
    u.designtier = c.designstate2 >= 1 && c.designstate2 <= 3 ? c.designstate2 : 1;
    // With a highest magic level of 3 the wizard costs (3 + 1) x 125 = 500. This has to be set
    // before designcosts runs below.
    u.wizardcost = int16_t((highestmagiclevel(*u.gs, u.gs->curplayer) + 1) * 125);
    u.design[designbody] = uint8_t(p.race);
    u.design[designarmour] = c.builditem2;
    u.design[designmount] = c.builditem3;
    u.design[designweapon] = u.design[designcrew] = 0;
    // The city keeps weapon and crew in the same field; a class above 5 marks a crew. An item
    // number outside the table leaves both slots empty.
    if (const itemstat* it = c.builditem1 ? item(*u.gs, c.builditem1) : nullptr)
        u.design[it->itemclass > 5 ? designcrew : designweapon] = c.builditem1;
    for (int i = 0; i < 5; ++i) u.saveddesign[i] = u.design[i];
    // designcosts replaces this value, but would stop at once if it were 0.
    u.productioncost = 10;
    designcosts(u);
    u.ironallowed = researchlevel(*u.gs, 2) >= 1;
    u.mithrilallowed = researchlevel(*u.gs, 2) >= 2;
    u.mountsallowed = p.race != 6;
}

void pickdesignitem(ubdlg& u, int16_t v) {
    if (u.designkind < 1 || u.designkind > 4) return;
    // A crew stands in for the whole outfit, so picking a weapon, armour or mount removes it.
    // Choosing none in those lists leaves the crew alone, while in the crew list it clears it.
    if (u.design[designcrew] && (v != listnone || u.designkind == 3)) u.design[designcrew] = 0;
    if (u.designkind == 3) {
        if (v != listnone) {
            u.design[designweapon] = u.design[designarmour] = u.design[designmount] = 0;
            u.design[designcrew] = uint8_t(v);
        }
    } else {
        int slot = u.designkind == 1 ? designweapon : u.designkind == 2 ? designarmour : designmount;
        u.design[slot] = v != listnone ? uint8_t(v) : 0;
    }
    // A pick made while there is no unit starts one; otherwise designcosts would ignore the chosen
    // item.
    if (u.productioncost == 0) u.productioncost = 10;
    designcosts(u);
}

void toggleunit(ubdlg& u) {
    if (u.productioncost != 0) {
        for (int i = 1; i < 5; ++i) u.design[i] = 0;
        u.productioncost = 0;
    } else {
        u.productioncost = 10;
    }
    designcosts(u);
}

void designlook(const ubdlg& u, uint8_t out[4]) {
    out[0] = u.design[designbody];
    out[1] = u.design[designcrew] ? u.design[designcrew] : u.design[designweapon];
    out[2] = u.design[designarmour];
    out[3] = u.design[designmount];
}

namespace {

struct buildoutcome {
    const char* warnings[3] = {};
    int warningcount = 0;
    const char* refusal = nullptr;
    int sound = -1;
};

// A shortage of metal only warns and the build goes on. A refusal returns before the design is
// stored, so the city keeps its old one. Each metal adds at most one warning, which fits the array
// of three.
buildoutcome trybuild(ubdlg& u) {
    buildoutcome o;
    city& c = *u.gs->selcity;
    // A buildcost of 0 in the city is what makes runubdlg open with no unit the next time.
    if (u.productioncost == 0) {
        c.buildcost = 0;
        return o;
    }
    const player& p = owner(u);
    if (u.bronzecost > p.bronze) o.warnings[o.warningcount++] = "You do not currently possess enough bronze to make this unit";
    if (u.ironcost > p.iron) o.warnings[o.warningcount++] = "You do not currently possess enough iron to make this unit";
    if (u.mithrilcost > p.mithril)
        o.warnings[o.warningcount++] = "You do not currently possess enough mithril to make this unit";
    int16_t cave = researchlevel(*u.gs, 2);
    // The first reason that holds is the one reported: a design with iron at level 0 is refused
    // before the population is looked at.
    if (u.ironcost != 0 && cave < 1) o.refusal = "Can't smelt iron";
    else if (c.population < 4.0f) o.refusal = "Population too low to draft soldiers";
    else if (u.mithrilcost != 0 && cave < 2) o.refusal = "Can't smelt mithril";
    if (o.refusal) return o;
    c.designstate1 = u.designkind, c.designstate2 = u.designtier;
    int race = p.race;
    if (u.design[designcrew])
        setcitybuild(c, race, u.design[designcrew], 0, 0, u.productioncost);
    else
        setcitybuild(c, race, u.design[designweapon], u.design[designarmour], u.design[designmount], u.productioncost);
    uint8_t crew = u.design[designcrew];
    if (crew == 38 || crew == 58) o.sound = 15;
    else if (crew == 39 || crew == 59) o.sound = 17;
    else if (u.design[designmount] == 64) o.sound = 10;
    return o;
}

}  // namespace

const char* builddesign(ubdlg& u, const char* warn[3]) {
    buildoutcome o = trybuild(u);
    if (warn)
        for (int i = 0; i < 3; ++i) warn[i] = i < o.warningcount ? o.warnings[i] : nullptr;
    return o.refusal;
}

namespace {

void drawcategorybuttons(ubdlg& u, int32_t pressed) {
    dialog& d = u.base;
    for (int32_t c = 1; c <= 10 && size_t(c - 1) < d.buttons.size(); ++c) {
        if (categorylocked(u, c)) continue;  // its overlay stays
        button& b = d.buttons[size_t(c - 1)];
        if (c == pressed) pressbutton(b);
        else releasebutton(b);
    }
}

// The design button: the figure while there is a unit, pressed for none.
void drawdesignbutton(ubdlg& u) {
    dialog& d = u.base;
    if (size_t(designbutton) >= d.buttons.size()) return;
    if (u.productioncost != 0) {
        releasebutton(d.buttons[designbutton]);
        drawdesign(u);
    } else {
        pressbutton(d.buttons[designbutton]);
    }
}

listbox* designlist(ubdlg& u) { return u.base.listboxes.empty() ? nullptr : &u.base.listboxes[0]; }

int32_t categorycmd(ubdlg& u, int32_t c) {
    dialog& d = u.base;
    if (u.productioncost == 0) {
        u.productioncost = 10;
        designcosts(u);
        drawdesignbutton(u);
        drawubpanel(u);
    }
    drawcategorybuttons(u, c);
    if (c == 10 && owner(u).race == 6) return 1;
    categoryinfo cat = categoryof(c);
    u.designkind = cat.kind, u.designtier = cat.tier;
    drawubpanel(u);
    listbox* l = designlist(u);
    if (!l) return 1;
    drawlistrows(*l, 15);
    clearlisttexts(*l);
    int allowed = 0;
    // Counted ahead because setlistbox is given the number of rows; the extra one is the none row.
    for (int n = cat.first; n <= cat.last; ++n) allowed += itemallowed(*u.gs, n);
    setlistbox(*l, d.mouse, int16_t(allowed + 1), 18, 149, 21, 200);
    setlistitem(*l, listnone, "<none>");
    int lit = 0, below = 0;
    int slot = cat.kind == 1 ? designweapon : cat.kind == 2 ? designarmour : cat.kind == 3 ? designcrew : designmount;
    int current = u.design[slot];
    for (int n = cat.first; n <= cat.last; ++n) {
        if (!itemallowed(*u.gs, n)) continue;
        setlistitem(*l, int16_t(n), u.gs->itemtable[n].itemname);
        if (n < current) ++below;
    }
    // Row 0 is none, so the item's row is 1 plus the allowed items before it: with 8, 9 and 11
    // allowed and item 11 in the design, below is 2 and row 3 is lit. An item of another category
    // leaves row 0 lit.
    if (current >= cat.first && current <= cat.last && itemallowed(*u.gs, current)) lit = 1 + below;
    drawlistbox(*l);
    drawlistrowlit(*l, lit);
    return 1;
}

int32_t designcmd(ubdlg& u) {
    dialog& d = u.base;
    bool hadunit = u.productioncost != 0;
    toggleunit(u);
    if (hadunit) {
        drawcategorybuttons(u, 0);
        if (listbox* l = designlist(u)) {
            drawlistrows(*l, 15);
            clearlisttexts(*l);
        }
    } else if (listbox* l = designlist(u)) {
        setlistbox(*l, d.mouse, 1, 18, 149, 21, 200);
        setlistitem(*l, listnone, "<none>");
        drawlistbox(*l);
    }
    drawdesignbutton(u);
    drawubpanel(u);
    return 1;
}

// Warnings are shown even when a refusal follows, but only a refusal keeps the dialog open.
int32_t buildcmd(ubdlg& u) {
    buildoutcome o = trybuild(u);
    for (int i = 0; i < o.warningcount; ++i) messagebar(o.warnings[i]);
    if (o.refusal) {
        playsfx(2);
        messagebar(o.refusal);
        return 1;
    }
    if (o.sound >= 0) playsfx(o.sound);
    return 0;
}

}  // namespace

int32_t handleubdlg(ubdlg& u, uint8_t key) {
    dialog& d = u.base;
    if (key) {
        d.eventkind = eventbutton;
        // Esc and c give command 12, the same as Build, so a refusal can keep the dialog open
        // after the key.
        if (key == esc || key == 'c' || key == 'C') d.command = 12;
    }
    if (d.eventkind == eventlistbox) {
        if (u.designkind < 1 || u.designkind > 4) return 1;
        pickdesignitem(u, int16_t(d.command));
        drawubpanel(u);
        return 1;
    }
    if (d.eventkind != eventbutton) return 5;
    int32_t c = d.command;
    if (c >= 1 && c <= 10) return categorycmd(u, c);
    switch (c) {
    case 11: return designcmd(u);
    case 12: return buildcmd(u);
    case 13:
        // The city has not been written to, so restoring the design bytes is enough; the costs are
        // worked out again at the next opening.
        for (int i = 0; i < 5; ++i) u.design[i] = u.saveddesign[i];
        return 0;
    default: return 1;
    }
}

namespace {

// A button fires when the mouse button comes up over it after arming it; sliding off disarms it.
// The caller keeps armed for the whole loop, as it carries that state from pass to pass.
void buttonsofdesigner(ubdlg& u, std::vector<uint8_t>& armed) {
    dialog& d = u.base;
    const mousestate& m = *d.mouse;
    armed.resize(d.buttons.size());
    for (size_t i = 0; i < d.buttons.size(); ++i) {
        button& b = d.buttons[i];
        if (i < 10 && categorylocked(u, int32_t(i) + 1)) continue;
        if (hitbutton(b, m.x, m.y)) {
            if (m.left && !armed[i]) {
                armed[i] = 1;
                pressbutton(b);
            } else if (!m.left && armed[i]) {
                armed[i] = 0;
                // The category and design buttons are not released here, since their own commands
                // redraw them.
                if (int(i) > designbutton) releasebutton(b);
                d.eventkind = eventbutton;
                d.command = b.id;
            }
        } else if (armed[i]) {
            armed[i] = 0;
            if (int(i) == designbutton) drawdesignbutton(u);
            else releasebutton(b);
        }
    }
}

}  // namespace

// Returns 0 on each path, so the result does not tell whether a unit was built.
int32_t runubdlg(ubdlg& u) {
    dialog& d = u.base;
    if (!u.gs || !u.gs->selcity || !d.mouse) return 0;
    u.wizardcost = 0;
    d.eventkind = 0;
    int32_t running = 1;
    if (!remapbuilt && d.palette.size() == 768) {
        buildremaptable(gamepalette, d.palette.data());
        remapbuilt = true;
    }
    uint8_t text = uint8_t(nearestcolour(50, 50, 50));
    for (textlabel& l : d.labels) l.textcolour = text;
    loadpreviewoverlay();
    opendesign(u);
    if (d.labels.size() >= 15) {
        const city& c = *u.gs->selcity;
        const player& p = owner(u);
        // The two shares are added, not multiplied: 0.9 and 0.8 leave 0.9 + 0.8 - 1 = 0.7. The
        // cast drops the fraction.
        int32_t rate = int32_t(float(c.productivity) * c.shareproduction * c.population *
                               (u.gs->labourleft + u.gs->mineleft - 1.0f));
        std::snprintf(u.textbuffer, sizeof u.textbuffer, "%d", int(rate));
        writelabel(d.labels[11], u.textbuffer);
        int32_t stocks[3] = {p.bronze, p.iron, p.mithril};
        for (int i = 0; i < 3; ++i) {
            std::snprintf(u.textbuffer, sizeof u.textbuffer, "%d", int(stocks[i]));
            writelabel(d.labels[size_t(12 + i)], u.textbuffer);
        }
    }
    listbox* l = designlist(u);
    int32_t first = l ? l->firstimage : 0;
    setlink origin{d.layoutfile, d.setbase, &d.items, 1, d.x, d.y};
    if (!u.ironallowed) putsetimage(origin, first + 30, d.x, d.y);
    if (!u.mithrilallowed) putsetimage(origin, first + 31, d.x, d.y);
    if (!u.mountsallowed) putsetimage(origin, first + 32, d.x, d.y);
    endhiddenifopen();
    // opendesign has just left a non-zero cost, so this toggle ends in no unit and an empty list.
    if (u.gs->selcity->buildcost == 0) {
        cursoroff();
        designcmd(u);
        cursoron();
    }
    if (u.productioncost != 0) {
        // Opens the stored category as if its button had been pressed: kind 1 with tier 2 gives
        // command 4, which fills the list.
        d.eventkind = eventbutton, d.command = categorycommand(u.designkind, u.designtier);
        handleubdlg(u, 0);
        drawdesignbutton(u);
    } else {
        drawubpanel(u);
    }
    std::vector<uint8_t> armed;
    while (running) {
        if (keywaiting()) {
            uint8_t k = getkey();
            if (k == esc || k == 'c' || k == 'C') {
                running = handleubdlg(u, k);
                if (!running) break;
            }
        }
        trackmouse();
        snapmouse(*d.mouse);
        // The music only: the map's animations lie under the designer.
        if (dialogidle.music) dialogidle.music();
        d.eventkind = eventnone;
        if (u.previewtimer >= 0 && timerdone(u.previewtimer)) {
            resettimer(u.previewtimer);
            steppreview(u);
        }
        buttonsofdesigner(u, armed);
        // otherpass reports through the same two fields, so the button's event is put aside and
        // comes back only if otherpass brings none.
        int32_t kind = d.eventkind, command = d.command;
        d.eventkind = eventnone;
        otherpass(d);
        // Only a taken row other than 0 is an event of the list.
        if (d.eventkind == eventlistbox && d.command == 0) d.eventkind = eventnone;
        if (d.eventkind == eventnone) d.eventkind = kind, d.command = command;
        // Results 1 and 5 both keep the loop going; only 0 ends it.
        if (d.eventkind != eventnone) running = handleubdlg(u, 0);
        machine::idle();
    }
    freepreview();
    return 0;
}
