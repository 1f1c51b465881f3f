// Every text the game can show in the warning box is one the forge sized
// the box for. The test reads the game's sources and finds the warnings:
// the texts given to warnbox (directly, through a function that hands its
// text on, or built from parts), the messages of the saved games, the
// texts the refusal functions return and the spells' refusals. A warning
// whose text cannot be found this way fails too, so that a new kind of
// warning is told to the test.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fonts.h"
#include "magic/refusals.h"
#include "warnbox.h"

namespace {

struct sourcefile {
    std::string name;
    std::string code;  // comments blanked, literals kept
};

// Blanks comments (keeping line breaks) so that words in them are not
// taken for code.
std::string withoutcomments(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '"' || s[i] == '\'') {
            char q = s[i];
            size_t j = i + 1;
            while (j < s.size() && s[j] != q) j += s[j] == '\\' ? 2 : 1;
            out.append(s, i, j + 1 - i);
            i = j + 1;
        } else if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') ++i;
        } else if (s.compare(i, 2, "/*") == 0) {
            size_t j = s.find("*/", i + 2);
            j = j == std::string::npos ? s.size() : j + 2;
            for (size_t k = i; k < j; ++k)
                if (s[k] == '\n') out += '\n';
            i = j;
        } else {
            out += s[i++];
        }
    }
    return out;
}

std::vector<sourcefile> gamesources() {
    std::vector<sourcefile> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(KELVORIN_SOURCES)) {
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        files.push_back({std::filesystem::relative(e.path(), KELVORIN_SOURCES).string(), withoutcomments(text.str())});
    }
    return files;
}

// The string literals of a piece of code, escapes undone.
std::vector<std::string> literals(const std::string& code) {
    std::vector<std::string> out;
    for (size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '\'') {
            i = code.find('\'', i + (code[i + 1] == '\\' ? 3 : 2));
            continue;
        }
        if (code[i] != '"') continue;
        std::string lit;
        for (++i; i < code.size() && code[i] != '"'; ++i) {
            if (code[i] == '\\' && i + 1 < code.size()) ++i;
            lit += code[i];
        }
        out.push_back(lit);
    }
    return out;
}

// The text between the bracket at `open` and its match.
std::string bracketed(const std::string& code, size_t open, char left, char right) {
    int depth = 0;
    for (size_t i = open; i < code.size(); ++i) {
        if (code[i] == '"') {
            for (++i; i < code.size() && code[i] != '"'; ++i)
                if (code[i] == '\\') ++i;
            continue;
        }
        if (code[i] == left) ++depth;
        if (code[i] == right && --depth == 0) return code.substr(open + 1, i - open - 1);
    }
    return {};
}

// Whitespace runs outside the literals become one space; the ends none.
std::string trimmed(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"') {
            size_t j = i + 1;
            while (j < s.size() && s[j] != '"') j += s[j] == '\\' ? 2 : 1;
            out.append(s, i, j + 1 - i);
            i = j;
        } else if (std::isspace(static_cast<unsigned char>(s[i]))) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += s[i];
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Named texts: constexpr const char* name = "...".
std::map<std::string, std::string> namedtexts(const std::vector<sourcefile>& files) {
    std::map<std::string, std::string> out;
    const std::regex named("const char\\*\\s+(\\w+)\\s*=\\s*\"((?:[^\"\\\\]|\\\\.)*)\"");
    for (const sourcefile& f : files)
        for (std::sregex_iterator m(f.code.begin(), f.code.end(), named), end; m != end; ++m)
            out[(*m)[1]] = literals("\"" + (*m)[2].str() + "\"")[0];
    return out;
}

struct found {
    std::set<std::string> texts;      // every text or part of one the game can warn with
    std::vector<std::string> unknown;  // warnings whose text the test cannot trace
};

// What a warning's text comes from when it is not written at the call:
// the places the test gathers such texts from besides the call itself.
const std::set<std::string> tracedarguments = {
    "r.message.c_str()",  // saved games' results: their message assignments
    "why",                // the dig, mine and animation refusals: the refusal functions
    "no",                 // the shipping refusal: a refusal function
    "refusal",            // the dig keys of the picker: the spells' refusals
    "line.c_str()",       // cell information: its widest cell is listed
    "pl.name",            // the next player's name: 19 of the widest letters are listed
    "sizewarning",        // the teleport's departure picture: its caster's "error grabbing fullscreen"
};

found findwarnings() {
    const std::vector<sourcefile> files = gamesources();
    const std::map<std::string, std::string> named = namedtexts(files);
    found out;
    auto take = [&](const std::string& expression) {
        for (const std::string& l : literals(expression)) out.texts.insert(l);
        // A named text, or a spell refusal (listed on its own).
        const std::string e = trimmed(expression);
        if (named.count(e)) out.texts.insert(named.at(e));
    };
    for (const sourcefile& f : files) {
        if (f.name.rfind("platform/warnbox", 0) == 0) continue;
        const std::string& c = f.code;
        // 1. warnbox(...) calls.
        for (size_t at = c.find("warnbox("); at != std::string::npos; at = c.find("warnbox(", at + 1)) {
            if (at > 0 && (std::isalnum(static_cast<unsigned char>(c[at - 1])) || c[at - 1] == '_')) continue;
            const std::string arg = trimmed(bracketed(c, at + 7, '(', ')'));
            if (!literals(arg).empty() || named.count(arg) || arg.rfind("refusal::", 0) == 0) {
                take(arg);
                continue;
            }
            // A function that hands its own text on: what its callers give it.
            const std::regex handson("(\\w+)\\(const char\\*\\s*" + arg + "\\)");
            std::smatch m;
            std::string before = c.substr(0, at), forwarder;
            for (std::sregex_iterator i(before.begin(), before.end(), handson), end; i != end; ++i)
                forwarder = (*i)[1];
            if (!forwarder.empty()) {
                const std::string call = forwarder + "(";
                for (size_t k = c.find(call); k != std::string::npos; k = c.find(call, k + 1))
                    take(bracketed(c, k + forwarder.size(), '(', ')'));
                continue;
            }
            if (!tracedarguments.count(arg)) out.unknown.push_back(f.name + ": warnbox(" + arg + ")");
        }
        // 2. The messages of results (saved games) and the reasons given
        // for a refusal.
        const std::regex message("\\b(?:message|why)\\s*=([^;=][^;]*);");
        for (std::sregex_iterator m(c.begin(), c.end(), message), end; m != end; ++m) take((*m)[1]);
        // 3. What the refusal functions and the short reasons of a failed
        // write return.
        const std::regex refusalfunction("(?:const char\\*|std::string)\\s+\\w*(?:refusal|reason)\\s*\\(");
        for (std::sregex_iterator m(c.begin(), c.end(), refusalfunction), end; m != end; ++m) {
            size_t body = c.find_first_of("{;", size_t(m->position() + m->length()));
            if (body == std::string::npos || c[body] == ';') continue;
            const std::string b = bracketed(c, body, '{', '}');
            const std::regex returned("return\\s+([^;]+);");
            for (std::sregex_iterator r(b.begin(), b.end(), returned), end2; r != end2; ++r) take((*r)[1]);
        }
        // 4. The spells' refusals.
        if (f.name == "magic/refusals.h") take(c);
    }
    return out;
}

bool listed(const std::string& text) {
    for (const char* t : forge::warningtexts)
        if (std::string(t).find(text) != std::string::npos) return true;
    for (const char* t : refusal::all)
        if (std::string(t).find(text) != std::string::npos) return true;
    return false;
}

TEST(WarningTexts, EveryWarningOfTheGameIsOneTheBoxIsSizedFor) {
    const found f = findwarnings();
    EXPECT_GT(f.texts.size(), 60u);  // the scan finds the game's warnings at all
    for (const std::string& u : f.unknown)
        ADD_FAILURE() << u << ": a warning whose texts this test cannot find; tell it where they come from";
    for (const std::string& t : f.texts)
        EXPECT_TRUE(listed(t)) << '"' << t << "\" is not in the forge's warningtexts: add it, with its widest ending";
}

TEST(WarningTexts, EveryListedTextFitsTheBoxAndTheBoxTheScreen) {
    const forge::finpicture box = forge::warnboxpicture();
    EXPECT_LE(box.w, 640);
    const int left = 320 - box.w / 2, right = left + box.w;
    std::vector<const char*> all(std::begin(forge::warningtexts), std::end(forge::warningtexts));
    all.insert(all.end(), std::begin(refusal::all), std::end(refusal::all));
    for (const char* text : all) {
        const int tw = forge::textwidth(forge::merlinfnt(), text);
        const int x = 320 - (tw + 50) / 2;  // as the game places it
        EXPECT_GE(x, left) << text;
        EXPECT_LE(x + tw, right) << text;
    }
}

}  // namespace
