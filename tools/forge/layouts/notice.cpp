/*
 * Builds a small dialog from a noticespec: it paints the panel, text field and plates twice,
 * unpressed and pressed, quantizes the pair together and cuts every image of the layout from the
 * result.
 */
#include "notice.h"

namespace forge::layouts {

fdglayout noticelayout(const noticespec& s) {
    paint up(s.w, s.h), down(s.w, s.h);
    for (paint* p : {&up, &down}) {
        stonepanel(*p, s.seed);
        field(*p, s.textfield);
    }
    for (const noticebutton& b : s.buttons) {
        plate(up, b.place, b.text, false);
        plate(down, b.place, b.text, true);
    }
    // Painting must be finished here, since the cuts below read the quantized copy and not up or
    // down.
    looks l = quantized(up, down);
    fdglayout out;
    out.x = s.x;
    out.y = s.y;
    out.background = cut(l, {0, 0, s.w, s.h}, false);
    for (const noticebutton& b : s.buttons) {
        fdgbutton r;
        r.id = b.id;
        r.style = 1;
        r.label = b.text;
        r.x1 = b.place.x, r.y1 = b.place.y, r.x2 = b.place.x + b.place.w, r.y2 = b.place.y + b.place.h;
        r.normal = cut(l, b.place, false);
        r.pressed = cut(l, b.place, true);
        out.buttons.push_back(std::move(r));
    }
    fdglabel label;
    label.x = s.textx;
    label.y = s.texty;
    label.back = cut(l, s.textfield, false);
    out.labels.push_back(std::move(label));
    return out;
}

}  // namespace forge::layouts
