// The machine: our stand-in for the DOS PC the game was made for.
//
// The game-side routines (timers, key queue, mouse cursor, display mode,
// drawing) talk only to this interface, the way they would talk to ports,
// interrupt vectors and BIOS calls. Nothing game-specific lives here.
//
// Interrupts are not asynchronous: they are delivered at poll points. Every
// routine of the game that waits or reads input calls poll(); a poll pumps the
// host's events, feeds key bytes and mouse events to the installed handlers,
// runs every 60 Hz tick now due (clock handler), passes the retraces now due
// (presenting the shown page), and returns. Runs are therefore deterministic:
// a headless run never depends on how fast the host is.
//
// Two back ends: SDL2 (a window, real time) and headless (virtual time,
// scripted input, PNG shots). boot() picks headless when KELVORIN_HEADLESS=1.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace machine {

// ---------------------------------------------------------------- lifecycle

// Starts the back end chosen by the environment (idempotent). Headless reads
// KELVORIN_SCRIPT and KELVORIN_SHOTS. Returns false when the SDL window cannot
// be opened.
bool boot();
// Closes the window and releases the back end (also run at exit).
void shutdown();
bool isheadless();

// Resets every device to power-on state, headless, no script: for tests.
// Without a script a run is not ended for want of input.
void resetfortest();
// Headless: replaces the input script (the KELVORIN_SCRIPT language) with
// this text. For in-process tests. A bad script prints the line at fault to
// stderr and ends the run with exit code 2; once the script is used up and
// the game has waited for input 10 virtual seconds, "script ended" and exit
// code 3 (as for KELVORIN_SCRIPT; a headless boot without a script counts as
// an empty one).
void setscript(const std::string& text);

// ---------------------------------------------------------------- polling

enum class pollkind {
    other,  // timer checks, retrace waits, delays
    input,  // key checks, mouse reads: where a script command is consumed
};
// One poll point (see the file comment). In headless mode it also advances
// virtual time by a fixed quantum, so that spinning loops make progress.
void poll(pollkind kind = pollkind::other);

// A wait that has nothing to do but let time pass: SDL sleeps about 1 ms when
// no tick is due; headless jumps virtual time to the next tick or retrace.
void idle();

// Lets machine time pass (a millisecond delay of the DOS library), polling.
void delayms(uint32_t ms);

// Machine time in microseconds since boot (virtual in headless mode).
uint64_t nowus();
// Wall-clock seconds since the epoch, as time() would give: headless starts
// at 946684800 and follows virtual time.
int64_t clockseconds();

// ---------------------------------------------------------------- interrupts

// "Interrupts off": while disabled, poll() delivers nothing. Nests.
void disableinterrupts();
void enableinterrupts();
bool interruptsenabled();

using handler = void (*)();

// Vector 8: the 60 Hz clock. Returns the previous handler. The machine's own
// BIOS clock handler is the initial vector; calling it (chaining) counts.
handler setclockvector(handler h);
handler getclockvector();
uint64_t biosclockcalls();  // for tests: times the BIOS clock handler ran
uint64_t tickcount();       // for tests: clock ticks delivered since boot
// Timer channel 0: divisor 0 restores the BIOS rate; any other divisor gives
// 1193181 / divisor ticks a second (19886 gives the game's 60 Hz).
void programpit(uint32_t divisor);

// Vector 9: the keyboard. The handler reads its byte with readkeyport().
handler setkeyvector(handler h);
handler getkeyvector();
uint8_t readkeyport();  // port 0x60
// The BIOS keyboard buffer: the handler empties it by setting head = tail.
void flushbioskeybuffer();
int bioskeybuffered();  // for tests: key presses the BIOS handler holds (at most 15)

// ---------------------------------------------------------------- keyboard

// Set-1 scan codes fed by the back ends (and tests): make codes, break codes
// (make | 0x80), 0xE0 before the extended keys.
void pushscanbyte(uint8_t b);
// Press and release helpers for a key given by its set-1 make code;
// extended keys are passed as 0xE000 | code.
void presskey(uint16_t key);
void releasekey(uint16_t key);
void tapkey(uint16_t key);

// ---------------------------------------------------------------- mouse

// Interrupt 33h with the registers the game uses; functions 0, 4, 7, 8, 0x0C,
// 0x0F. Coordinates are in 1/8 pixel. Function 0 answers 0xFFFF in ax when a
// driver is present, and drops the event handler.
struct mouseregs {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};
using mousehandler = void (*)(uint16_t events, uint16_t buttons, uint16_t x, uint16_t y);
void int33(mouseregs& r, mousehandler h = nullptr);  // h: for function 0x0C
void setmousepresent(bool present);                  // tests: an absent driver
bool mousepresent();
// Host side (back ends, tests): pointer in screen pixels, buttons bit 0 left,
// bit 1 right. Each call is one driver event.
void mouseevent(int x, int y, unsigned buttons);

// ---------------------------------------------------------------- video

constexpr int screenw = 640;
constexpr int screenh = 480;

// The virtual card that the video BIOS answers from. Tests configure it
// before the game detects it; the default is the game's card: VBE 2.0, one
// mode 0x101 of 640 x 480 x 8 packed, 1 MB, display start supported.
struct vbemode {
    uint16_t number = 0x101;
    uint16_t attributes = 1;  // bit 0: supported by the hardware
    uint16_t width = 640, height = 480, pitch = 640;
    uint8_t bitsperpixel = 8;
    uint8_t memorymodel = 4;   // 3 planar, 4 packed, 6 direct
    uint16_t granularitykb = 64;
    uint8_t reservedmasksize = 0;  // bits of the unused field of a direct-colour pixel
};
struct vbecard {
    bool present = true;          // answers 0x4F00 with "VESA"
    uint16_t version = 0x0200;
    uint32_t memorykb = 1024;
    bool displaystart = true;     // answers 0x4F07
    std::vector<vbemode> modes{vbemode{}};
    std::string oem = "Kelvorin virtual VGA";
};
vbecard& card();

// Video BIOS and VBE, in the shape of the calls the display code makes.
struct vbeinfo {
    bool ok = false;              // ax = 0x004F and signature "VESA"
    uint16_t version = 0;
    std::vector<uint16_t> modelist;  // without the 0xFFFF terminator
    uint16_t totalmemory64k = 0;
    std::string oem;
};
vbeinfo vbecontrollerinfo();                  // 0x4F00
bool vbemodeinfo(uint16_t mode, vbemode& out);  // 0x4F01 answered with 0x004F
bool vbesetmode(uint16_t mode);               // 0x4F02
bool vbesetdisplaystart(uint32_t pixel, uint32_t line);  // 0x4F07
bool vbesetdacwidth(int bits, int& answered);  // 0x4F08: answers 6 or 8
uint8_t biosgetmode();                        // int 10h ax=0F00
void biossetmode(uint8_t mode);               // int 10h function 0 (3 = text)
int biostextrows();                           // int 10h ax=1130
void biosload8x8font();                       // int 10h ax=1112: 50 text rows
void settextrows(int rows);                   // tests: the text screen found at start
bool graphicsmode();                          // a VBE mode is set

// Linear video memory of the card (memorykb * 1024 bytes, at least two
// 640 x 480 pages). The display shows 640 x 480 from the display start.
uint8_t* vram();
size_t vramsize();
uint32_t displaystart();  // byte offset of the shown frame

// VGA ports the display code uses: 0x3C6 pixel mask, 0x3C8 DAC write index,
// 0x3C9 DAC data (keeps the low 6 bits), 0x3DA input status (bit 3 vertical
// retrace, bit 0 display disabled), 0x3D4/0x3D5 CRTC start address
// registers 0x0C/0x0D, 0x20 end of interrupt, 0x40/0x43 the PIT.
// Reading 0x3DA is a poll point.
void outport(uint16_t port, uint8_t value);
uint8_t inport(uint16_t port);

// The DAC as stored (6-bit components) and the pixel mask.
struct rgb6 {
    uint8_t r, g, b;
};
rgb6 dacentry(int index);
uint8_t pixelmask();

// The shown frame as the monitor sees it: each pixel through the mask and
// the DAC, components widened (v << 2) | (v >> 4), as 0x00RRGGBB.
void shownframergb(uint32_t* out /* 640*480 */);
// The same for any 640 x 480 page of video memory (tests: the draw page).
void pagergb(uint32_t offset, uint32_t* out);
// Writes the shown frame as a PNG file. Returns false on failure.
bool writeshownpng(const std::string& path);
// The same for any page (tests: the draw page during a hidden redraw).
bool writepagepng(uint32_t offset, const std::string& path);
// Retraces passed since boot (60 a second).
uint64_t retracecount();

// ---------------------------------------------------------------- journal

// Appends a line to the file KELVORIN_JOURNAL names (nothing without it):
// what a test counts that the screen does not show.
void journal(const char* line);

// ---------------------------------------------------------------- DOS

// A DOS path ("dlgs\\MAINV.FDG") mapped to the host: backslashes become
// slashes and each component is matched case-blind in the working folder.
// A path that names no existing file maps as it stands (lowercase), so
// files can be created.
std::string hostpath(const char* dospath);
// fopen through hostpath.
FILE* dosopen(const char* dospath, const char* mode);
// The DOS exit: runs the machine's shut-down (window closed) and exits.
[[noreturn]] void dosexit(int code);

// The window's close button (and the script's "close"). While a game holds
// it (holdclose), a close is only noted, for the game to save and leave at
// a safe point (closerequested); otherwise the program ends at once with
// code 0. Letting go of the hold forgets a close not acted on.
void requestclose();
void holdclose(bool on);
bool closerequested();

// Replaces a file whole, safely: the bytes go to a temporary file beside it
// (name + ".tmp"), which is synced and renamed over the file, and the
// folder is synced. On failure the temporary file is gone, the old file is
// untouched, and reason says why. A missing folder (one level) is made.
// sync false skips the syncs (benchmarks).
bool replacefile(const char* dospath, const void* data, size_t size, std::string& reason,
                 bool sync = true);
// A full disk for tests: every replacefile fails once it has written more
// than n bytes in all (n < 0: never, the default). KELVORIN_DISKFULL=n in
// the environment sets it at start.
void faildiskafter(long long n);

}  // namespace machine
