/*
 * Holds the step registry, the file output and the byte writers. Registrars fill the registry
 * during static initialisation, before main calls can reach runall, which then passes one output
 * to each step.
 */
#include "forge.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>

namespace forge {

namespace {
std::map<std::string, stepfn>& steps() {
    // Built on first call, because registrars in other source files may run before this file's own
    // statics are initialised.
    static std::map<std::string, stepfn> s;
    return s;
}
}  // namespace

// Registering a name again replaces the earlier step.
registrar::registrar(const char* name, stepfn fn) { steps()[name] = fn; }

std::filesystem::path output::path(std::string_view dospath) const {
    std::string p(dospath);
    std::replace(p.begin(), p.end(), '\\', '/');
    // Lower case gives one spelling on case-sensitive file systems.
    std::transform(p.begin(), p.end(), p.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return root / p;
}

void output::write(std::string_view dospath, const bytes& data) const {
    auto p = path(dospath);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers both.
    if (!f) throw std::runtime_error("cannot write " + p.string());
}

void output::write(std::string_view dospath, std::string_view text) const {
    write(dospath, bytes(text.begin(), text.end()));
}

void put8(bytes& b, uint32_t v) { b.push_back(uint8_t(v)); }
void put16(bytes& b, uint32_t v) {
    put8(b, v);
    put8(b, v >> 8);
}
void put32(bytes& b, uint32_t v) {
    put16(b, v);
    put16(b, v >> 16);
}
void putbytes(bytes& b, std::string_view s) { b.insert(b.end(), s.begin(), s.end()); }

void runall(const output& out) {
    for (auto& [name, fn] : steps()) fn(out);
}

}  // namespace forge

