// The forge writes every data file the game reads, deterministically, into
// the data folder of the build. Each file of the forge registers its steps
// with FORGE_STEP; steps run in the order of their names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace forge {

using bytes = std::vector<uint8_t>;

struct output {
    std::filesystem::path root;  // the data folder
    // Writes a file given by its DOS path ("spr\\m2.spr"), creating folders.
    void write(std::string_view dospath, const bytes& data) const;
    void write(std::string_view dospath, std::string_view text) const;
    std::filesystem::path path(std::string_view dospath) const;
};

using stepfn = void (*)(const output&);
// Runs every registered step, in name order.
void runall(const output& out);

struct registrar {
    registrar(const char* name, stepfn fn);
};

// Little-endian writers for building file images.
void put8(bytes& b, uint32_t v);
void put16(bytes& b, uint32_t v);
void put32(bytes& b, uint32_t v);
void putbytes(bytes& b, std::string_view s);

}  // namespace forge

#define FORGE_STEP(name)                                              \
    static void name(const forge::output& out);                       \
    static const forge::registrar name##_registrar(#name, name);      \
    static void name([[maybe_unused]] const forge::output& out)
