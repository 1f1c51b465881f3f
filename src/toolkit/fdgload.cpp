/*
 * Reads a layout file whole, tells its form by the first six bytes and passes it to the text or
 * the compact reader. The try functions return an outcome, and the others turn a bad one into the
 * message that ends the game.
 */
#include "toolkit/fdgload.h"

#include <cstring>

#include "platform/fatal.h"
#include "platform/machine/machine.h"
#include "toolkit/fdgtext.h"

namespace {

[[noreturn]] void fail(const dialog& d, const fdgoutcome& o) {
    if (o.result == fdgresult::missingfile) fatalopen(o.text.c_str());
    fatalexit(fdgmessage(d, o).c_str(), o.result == fdgresult::notenough ? 0 : 1);
}

// On success the dialog owns f through layoutfile. On failure that was never set, so f is closed
// here and the half-built controls are dropped.
fdgoutcome tryreadbinary(dialog& d) {
    FILE* f = machine::dosopen(d.layoutname.c_str(), "rb");
    if (!f) return {fdgresult::missingfile, d.layoutname};
    fdgoutcome o = readfdgbinaryfrom(f, d);
    if (o.result != fdgresult::ok) {
        std::fclose(f);
        freecontrols(d);
    }
    return o;
}

}  // namespace

std::string fdgmessage(const dialog& d, const fdgoutcome& o) {
    switch (o.result) {
        case fdgresult::ok: return {};
        case fdgresult::notenough: return "\nerror...not enough control images";
        case fdgresult::missingfile: return "\nError opening " + o.text;
        case fdgresult::damaged: break;
    }
    return "\nError reading " + d.layoutname + ": " + o.text;
}

fdgoutcome tryloadfdg(dialog& d) {
    if (d.layoutfile) {  // loaded twice without a close
        std::fclose(d.layoutfile);
        d.layoutfile = nullptr;
    }
    FILE* f = machine::dosopen(d.layoutname.c_str(), "rb");
    if (!f) return {fdgresult::missingfile, d.layoutname};
    std::string text;
    char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, got);
    std::fclose(f);
    // The size test keeps memcmp within a short file. The compact reader opens the file anew by
    // name, as it needs a handle that stays open.
    if (text.size() >= 6 && std::memcmp(text.data(), "dialog", 6) == 0) return tryreadbinary(d);
    d.kind = 0;
    return readfdgtext(text, d);
}

void loadfdg(dialog& d) {
    fdgoutcome o = tryloadfdg(d);
    if (o.result != fdgresult::ok) fail(d, o);
}

void readfdgbinary(dialog& d) {
    fdgoutcome o = tryreadbinary(d);
    if (o.result != fdgresult::ok) fail(d, o);
}
