// The two small files the game keeps its settings in between runs:
// saver\optn.sav (the five options, 13 bytes: "optnsave" and one byte each)
// and saver\godlg.sav (the new-game choices, 4 bytes). Readers take only
// values the dialogs can produce; anything else keeps the default.
#pragma once

#include <cstdint>
#include <string>

struct optionbytes {
    uint8_t showmoves = 1;    // 1 shown, 0 not
    uint8_t knowledge = 'b';  // 'b', 'm' or 'c'
    uint8_t music = 1;
    uint8_t effects = 1;
    uint8_t battle = 2;       // 2 animated, 1 not
};

constexpr int optionfilesize = 13;
constexpr const char* optionfilename = "saver\\optn.sav";
constexpr const char* godefaultsname = "saver\\godlg.sav";

// The defaults, with the file's values when it is exactly 13 bytes long.
optionbytes readoptionfile(const char* name = optionfilename);
// Replaces the whole file safely (the old one stays whole when writing
// fails); false, with the reason when asked, when it cannot be written.
bool writeoptionfile(const optionbytes& o, const char* name = optionfilename, std::string* reason = nullptr);

struct godefaults {
    int difficulty = 3;  // 0-6
    int skill = 3;       // 0, 2-6
    int humans = 1;      // 1-5
    int computers = 4;   // 0-4
};

// Keeps the choices inside what the dialog allows: skill 1 becomes 2,
// everything clamped, and the total of players 2-5.
godefaults clampgodefaults(godefaults g);
// The defaults, or the file's four bytes (clamped) when it holds them.
godefaults readgodefaults(const char* name = godefaultsname);
// The same for the new-game defaults: 1 written, -1 not (reason set).
int writegodefaults(const godefaults& g, const char* name = godefaultsname, std::string* reason = nullptr);
