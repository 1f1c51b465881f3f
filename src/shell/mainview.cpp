/*
 * Reads the main screen's layout into the game state's button and label arrays and draws the
 * screen from it. loadmainview numbers the images in the order the controls appear, and
 * drawmainpanel then links the controls to the image set. The layout file stays open because
 * images are drawn from it, so drawing must come between loadmainview and freemainimages. Other
 * code reaches the controls through mainbutton and mainlabel, which give null for a bad index.
 */
#include "shell/mainview.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/fatal.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "toolkit/buttons.h"
#include "toolkit/textlabel.h"

std::vector<finitem> mainviewitems;

namespace {

template <class T>
owned<T> makearray(int n) {
    // The array form of delete must match new[], so the deleter carries the element type itself. A
    // negative count makes an empty array.
    return owned<T>(new T[size_t(n > 0 ? n : 0)], erasedelete{[](void* p) { delete[] static_cast<T*>(p); }});
}

struct reader {
    FILE* f;
    const char* name;
    long length;

    [[noreturn]] void damaged() {
        std::string text = std::string("\nerror...damaged layout ") + name;
        fatalexit(text.c_str(), 1);  // a stop, not a quit: the caller must tell
    }
    void bytes(void* to, size_t n) {
        if (std::fread(to, 1, n, f) != n) damaged();
    }
    int16_t i16() {
        uint8_t b[2];
        bytes(b, 2);
        // Low byte first: 0x34, 0x12 reads as 0x1234.
        return int16_t(b[0] | b[1] << 8);
    }
    uint8_t u8() {
        uint8_t b;
        bytes(&b, 1);
        return b;
    }
    // The main screen takes no records of this kind.
    void none() {
        if (i16() != 0) damaged();
    }
    // A count whose records cannot be in the file is damage.
    int count(long recordsize) {
        int16_t n = i16();
        // Measured from the current position, so a bad count stops the load before an array is
        // made for it.
        long left = length - std::ftell(f);
        if (n < 0 || long(n) * recordsize > left) damaged();
        return n;
    }
};

}  // namespace

button* mainbutton(gamestate& gs, int i) {
    if (!gs.mainbuttons || i < 0 || i >= gs.mainbuttoncount) return nullptr;
    return gs.mainbuttons.get() + i;
}

textlabel* mainlabel(gamestate& gs, int i) {
    if (!gs.mainlabels || i < 0 || i >= gs.mainlabelcount) return nullptr;
    return gs.mainlabels.get() + i;
}

void writemainlabel(gamestate& gs, int i, const char* text) {
    textlabel* l = mainlabel(gs, i);
    // A label has no image set to draw with until drawmainpanel links one; text sent before that
    // is dropped.
    if (l && l->set.items) writelabel(*l, text);
}

void writelevellabel(gamestate& gs) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", gs.viewlevel + 1);
    writemainlabel(gs, 0, text);
}

void loadmainview(gamestate& gs, const char* name) {
    FILE* f = machine::dosopen(name, "rb");
    if (!f) fatalopen(name);
    // The length is taken before any record is read, since count needs it.
    std::fseek(f, 0, SEEK_END);
    reader r{f, name, std::ftell(f)};
    std::fseek(f, 0, SEEK_SET);
    char magic[6];
    r.bytes(magic, 6);
    if (std::memcmp(magic, "dialog", 6) != 0) r.damaged();
    char head[9];
    r.bytes(head, 9);
    int counter = 1;  // image 0 is the background
    r.none();         // lines
    r.none();         // pictures
    // A button record is 28 bytes: id, style, 15 of name, four coordinates and an image count. The
    // fields must be read in just this order.
    const int buttons = r.count(2 + 2 + 15 + 8 + 1);
    gs.mainbuttons = makearray<button>(buttons);
    gs.mainbuttoncount = int16_t(buttons);
    for (int i = 0; i < buttons; ++i) {
        button& b = gs.mainbuttons.get()[i];
        makebutton(b);
        b.id = r.i16();
        b.style = r.i16();
        char label[16] = {};
        r.bytes(label, 15);
        label[15] = 0;  // the record's 15 bytes need not end the name
        b.label = label;
        b.x1 = r.i16();
        b.y1 = r.i16();
        b.x2 = r.i16();
        b.y2 = r.i16();
        b.imagecount = r.u8();
        // Image numbers are not stored but counted. If the first button has one image it takes 1
        // and 2; a second with two images takes 3, 4 and 5, and the next control starts at 6.
        b.normalimage = int16_t(counter++);
        b.pressedimage = int16_t(counter++);
        if (b.imagecount > 1) b.offimage = int16_t(counter++);
    }
    r.none();  // bars
    const int labels = r.count(4);
    gs.mainlabels = makearray<textlabel>(labels);
    gs.mainlabelcount = int16_t(labels);
    for (int i = 0; i < labels; ++i) {
        textlabel& l = gs.mainlabels.get()[i];
        maketextlabel(l);
        l.x1 = r.i16();
        l.y1 = r.i16();
        l.backimage = int16_t(counter++);
    }
    r.none();  // text buttons
    r.none();  // list boxes
    // Saved before the image header is read: it is the base that drawing passes along with the
    // file.
    gs.mainviewpos = int32_t(std::ftell(f));
    mainviewitems = readfinheader(f, nullptr, false, name);
    // Every image the controls take must be in the set.
    if (counter > int(mainviewitems.size())) fatalexit("\nerror...not enough control images", 1);
    gs.mainviewpics = makearray<finitem>(int(mainviewitems.size()));
    std::copy(mainviewitems.begin(), mainviewitems.end(), gs.mainviewpics.get());
    gs.mainviewcount = 0;
    gs.mainviewfile = f;
}

void drawmainpanel(gamestate& gs) {
    if (!gs.mainviewfile || mainviewitems.empty()) return;
    cursoroff();
    putfinitem(gs.mainviewfile, mainviewitems[size_t(gs.mainviewcount)], gs.mainviewpos, 0, 0);
    setlink link;
    link.file = gs.mainviewfile;
    link.base = gs.mainviewpos;
    // The link holds the address of the global list, so the controls depend on that list staying
    // filled.
    link.items = &mainviewitems;
    link.fromset = 1;
    for (int i = 0; i < gs.mainbuttoncount; ++i) {
        button& b = gs.mainbuttons.get()[i];
        b.set = link;
        // Clears a press left from before, which viewinput would otherwise take for a finished
        // click.
        b.pressed = 0;
    }
    for (int i = 0; i < gs.mainlabelcount; ++i) {
        textlabel& l = gs.mainlabels.get()[i];
        l.set = link;
        // Labels that already hold text are drawn again, as the background has just covered them.
        if (l.linecount > 0) drawlabellines(l);
    }
    cursoron();
}

// The null file pointer and the empty list make a later drawmainpanel return at once, and a second
// call here does nothing more.
void freemainimages(gamestate& gs) {
    gs.mainviewpics.reset();
    mainviewitems.clear();
    if (gs.mainviewfile) std::fclose(gs.mainviewfile);
    gs.mainviewfile = nullptr;
}
