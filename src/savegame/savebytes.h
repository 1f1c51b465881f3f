// The two ends of a saved game's bytes: a writer that appends fields to a
// buffer in memory and counts them for the block checks, and a reader over
// a buffer that never reads past its end (a short read marks it failed and
// yields zeros). Both little-endian, packed, floats as their raw bits.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class savewriter {
public:
    std::vector<uint8_t> bytes;

    void u8(uint8_t v) { bytes.push_back(v), ++fields; }
    void i16(int16_t v) { raw(&v, 2); }
    void i32(int32_t v) { raw(&v, 4); }
    void f32(float v) { raw(&v, 4); }
    // n bytes as one field (a text field, a short byte table).
    void block(const void* p, size_t n) { raw(p, n); }
    // A text field of width n: the text up to its zero (at most n bytes),
    // then zeros.
    void text(const char* s, size_t n) {
        size_t len = s ? strnlen(s, n) : 0;
        bytes.insert(bytes.end(), s, s + len);
        bytes.insert(bytes.end(), n - len, 0);
        ++fields;
    }
    // k fields written as uncounted pieces (a record written in parts).
    void tally(long k) { fields += k; }
    // Bytes outside the count (the uncounted tables and the order string).
    void uncounted(const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }

    // The block check: the fields written since the last check must be the
    // block's number; a mismatch keeps its block's message.
    void check(const char* message, long expected) {
        if (fields != expected && failure.empty()) failure = message;
        fields = 0;
    }
    std::string failure;  // the first failed check, empty when all held

private:
    long fields = 0;
    void raw(const void* p, size_t n) {
        // The machine is little-endian like the file (checked at build).
        const uint8_t* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
        ++fields;
    }
};

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "saved games are little-endian");

class savereader {
public:
    savereader(const uint8_t* data, size_t size) : p(data), end(data + size) {}

    uint8_t u8() {
        uint8_t v = 0;
        take(&v, 1);
        return v;
    }
    int16_t i16() {
        int16_t v = 0;
        take(&v, 2);
        return v;
    }
    int32_t i32() {
        int32_t v = 0;
        take(&v, 4);
        return v;
    }
    float f32() {
        float v = 0;
        take(&v, 4);
        return v;
    }
    void bytes(void* out, size_t n) { take(out, n); }
    size_t left() const { return size_t(end - p); }
    bool failed() const { return bad; }

private:
    const uint8_t* p;
    const uint8_t* end;
    bool bad = false;
    void take(void* out, size_t n) {
        if (bad || left() < n) {
            bad = true;
            std::memset(out, 0, n);
            p = end;
            return;
        }
        std::memcpy(out, p, n);
        p += n;
    }
};
