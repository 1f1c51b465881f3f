// DOS paths on the host: backslashes, any case, relative to the working
// folder (the data folder of the game).
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/machine/cddrive.h"
#include "platform/machine/machine.h"

namespace machine {

namespace {

bool sameblind(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The entry of folder dir whose name matches name case-blind, if any.
bool findblind(const std::string& dir, const std::string& name, std::string& found) {
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    bool ok = false;
    while (dirent* e = readdir(d)) {
        if (name == e->d_name) {  // an exact match wins
            found = e->d_name;
            ok = true;
            break;
        }
        if (!ok && sameblind(name, e->d_name)) {
            found = e->d_name;
            ok = true;
        }
    }
    closedir(d);
    return ok;
}

}  // namespace

std::string hostpath(const char* dospath) {
    // "D:\name" reaches the folder that stands for the CD.
    if (std::string cd = cdhostpath(dospath); !cd.empty()) return cd;
    std::string p(dospath ? dospath : "");
    std::replace(p.begin(), p.end(), '\\', '/');
    std::string out;
    if (!p.empty() && p[0] == '/') out = "/";
    size_t i = out.size();
    bool missing = false;
    while (i <= p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        std::string part = p.substr(i, j - i);
        i = j + 1;
        if (part.empty() || part == ".") continue;
        std::string found;
        if (!missing && part != ".." && findblind(out, part, found)) {
            part = found;
        } else if (part != "..") {
            missing = true;
            part = lower(part);
        }
        if (!out.empty() && out.back() != '/') out += '/';
        out += part;
    }
    return out;
}

FILE* dosopen(const char* dospath, const char* mode) {
    if (!dospath || !*dospath) return nullptr;
    return std::fopen(hostpath(dospath).c_str(), mode);
}

}  // namespace machine
