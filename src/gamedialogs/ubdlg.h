// The unit designer (dlgs\ubdlg.fdg): what the selected city builds. A
// unit is the player's race with a weapon, armour and a mount from the
// item table, or with one crew item (a machine, a vehicle, an engineer or
// the wizard) in their place. Ten categories by kind and metal list what
// research allows; the costs follow every change; Build makes the design
// the city's production, Cancel leaves the city as it was.
#pragma once

#include <cstdint>

#include "toolkit/dialog.h"

struct gamestate;
struct city;
struct itemstat;

enum : uint8_t { designbody = 0, designweapon = 1, designarmour = 2, designmount = 3, designcrew = 4 };
constexpr int16_t listnone = 100;  // the "<none>" row's value

struct ubdlg {
    dialog base;
    char textbuffer[40] = {};
    int16_t wizardcost = 0;
    uint8_t design[5] = {};  // body, weapon, armour, mount, crew
    uint8_t saveddesign[5] = {};
    uint8_t designkind = 1, designtier = 1;  // 1 weapons, 2 armour, 3 crew, 4 mounts; 1-3 the metal
    int16_t productioncost = 0;              // 0: the city builds no unit
    int16_t bronzecost = 0, ironcost = 0, mithrilcost = 0;
    uint8_t ironallowed = 0, mithrilallowed = 0, mountsallowed = 1;
    gamestate* gs = nullptr;
    int32_t previewtimer = -1;
};

void makeubdlg(ubdlg& u);
void initubdlg(ubdlg& u, const char* layout, mousestate* mouse, gamestate* gs);
void freeubdlg(ubdlg& u);
void resetubdlg(ubdlg& u);
int32_t runubdlg(ubdlg& u);
// 0 closes, 1 stays open, 5 an event it does not handle.
int32_t handleubdlg(ubdlg& u, uint8_t key);

// The design's logic, without the screen.
// The category command of a kind and tier: kind + (tier - 1) x 3, mounts 10.
int32_t categorycommand(int kind, int tier);
// A category's kind, tier and item range.
struct categoryinfo {
    uint8_t kind, tier;
    int first, last;
};
categoryinfo categoryof(int32_t command);
// Whether the player's research allows an item (weapons level; crews and
// mounts the engines level too).
bool itemallowed(const gamestate& gs, int item);
// The opening from the selected city: kind, tier, wizard cost, the design
// and its costs, the metals allowed.
void opendesign(ubdlg& u);
// Every cost from the design (a dwarf pays 3/4 of each metal total); none
// without a unit.
void designcosts(ubdlg& u);
// A pick in the list of the open category (value 100: "<none>").
void pickdesignitem(ubdlg& u, int16_t value);
// The design button: a unit emptied to none, or none to a bare unit.
void toggleunit(ubdlg& u);
// Build: nullptr when built (or nothing to build), else the refusal shown.
// Warnings go to warn (up to three) when given.
const char* builddesign(ubdlg& u, const char* warn[3] = nullptr);
// The look the design draws: body, crew or weapon, armour, mount.
void designlook(const ubdlg& u, uint8_t out[4]);
