// The two fatal exits: a file that cannot be opened, memory that cannot be
// had. Both shut the machine down first (window, sound, CD), so that the
// line is seen on the text screen, then print it and end the program with
// exit code 1. fatalexit does the same for the game's other fatal messages
// and codes.
#pragma once

[[noreturn]] void fatalopen(const char* name);
[[noreturn]] void fatalalloc(const char* name);
// Prints the text as it stands (callers begin it with "\n") and exits.
[[noreturn]] void fatalexit(const char* text, int code);

// Writes all disk buffers out: the writers sync their own files, so there
// is nothing left to do.
void flushdisks();
