#include "art/pathsigns.h"

#include <cmath>

#include "art/draw.h"
#include "art/terrain.h"

namespace art {

namespace {

constexpr int S = cellsize;
constexpr float C = 18;  // the cell's centre
const colour ink{3, 3, 3};

// An arrow from a bead at the centre toward the side or corner the step
// leaves by: near white, lit from the upper left, the brightest thing on
// the ground.
canvas arrow(int dx, int dy) {
    canvas c(S, S);
    const float len = std::sqrt(float(dx * dx + dy * dy));
    const float ux = float(dx) / len, uy = float(dy) / len;
    const float nx = -uy, ny = ux;
    const float reach = (dx && dy) ? 16.0f : 14.0f;
    const float tipx = C + ux * reach, tipy = C + uy * reach;
    const float basex = tipx - ux * 8, basey = tipy - uy * 8;
    const colour body{58, 58, 54}, light{63, 63, 62}, deep{40, 40, 38};
    rod(c, C, C, basex + ux, basey + uy, 3.2f, body);
    // The head in two halves, the one toward the light brighter.
    const bool litleft = (nx + ny) < 0;
    polygon(c, {{tipx, tipy}, {basex + nx * 6.5f, basey + ny * 6.5f}, {basex, basey}}, litleft ? light : body);
    polygon(c, {{tipx, tipy}, {basex - nx * 6.5f, basey - ny * 6.5f}, {basex, basey}}, litleft ? body : deep);
    ball(c, C, C, 3.4f, 3.4f, body, 0.6f);
    c.set(int(C) - 1, int(C) - 1, colour{63, 63, 63});
    outline(c, ink);
    return c;
}

// A round sign with two chevrons: up for a climb to the level above, down
// for a descent to the one below.
canvas levelsign(bool up, colour disc) {
    canvas c(S, S);
    ball(c, C, C, 11, 11, disc, 0.55f);
    const colour chevron{60, 62, 63};
    for (int k = 0; k < 2; ++k) {
        float apex = up ? 10.5f + float(k) * 6.5f : 25.5f - float(k) * 6.5f;
        float arms = up ? apex + 6 : apex - 6;
        line(c, 11.5f, arms, C, apex, 2.6f, chevron);
        line(c, C, apex, 24.5f, arms, 2.6f, chevron);
    }
    outline(c, ink);
    return c;
}

}  // namespace

std::vector<frame> pathsignframes() {
    std::vector<frame> out(pathsigncount);
    out[pathsignup] = quantize(levelsign(true, colour{10, 34, 56}));
    out[pathsigndown] = quantize(levelsign(false, colour{48, 12, 8}));
    for (int d = 1; d <= 9; ++d) {
        if (d == pathsigndown) continue;
        int dx = (d - 1) % 3 - 1, dy = 1 - (d - 1) / 3;  // keypad: 7 8 9 on top, 1 2 3 below
        out[size_t(d)] = quantize(arrow(dx, dy));
    }
    return out;
}

}  // namespace art
