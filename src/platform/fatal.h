// The two fatal exits: a file that cannot be opened, memory that cannot be
// had. Both print their line on the text screen and end the program with
// exit code 1.
#pragma once

[[noreturn]] void fatalopen(const char* name);
[[noreturn]] void fatalalloc(const char* name);
