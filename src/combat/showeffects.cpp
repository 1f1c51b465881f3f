/*
 * Animates shots by saving screen pixels, plotting over them, waiting some retraces and writing
 * the pixels back. Screen effects add the strip offset, load their colours into the low palette
 * entries with ramp, and restore through savedarea, savedline or, for debris, one saved pixel per
 * particle. The save has to come before the first plot. The rocket and the stone use the scene
 * drawing calls instead. Waits, and the blast at a bolt's end, go through showfx, so a replaced
 * table sees them too.
 */
#include "combat/showeffects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/drawing.h"
#include "platform/fade.h"
#include "platform/fastrandom.h"
#include "platform/fatal.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "platform/spriteset.h"

namespace {

using bytes = std::vector<uint8_t>;

void retraces(int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        syncretrace();
}

void soundat(int32_t id, int32_t pan) { playsfxpan(id, pan); }
void soundslide(int32_t id, int32_t from, int32_t to) { playsfxslide(id, from, to); }

struct rgb {
    int r, g, b;
};

template <class F>
void ramp(int first, int last, F colour)
{
    // Room for 16 entries, so last may be at most first + 15.
    uint8_t out[16 * 3];
    int n = 0;
    for (int e = first; e <= last; ++e, ++n) {
        const rgb c = colour(e);
        // Cut to 0 to 63 before the narrowing cast, where -1 would otherwise become 255.
        out[3 * n] = uint8_t(std::clamp(c.r, 0, 63));
        out[3 * n + 1] = uint8_t(std::clamp(c.g, 0, 63));
        out[3 * n + 2] = uint8_t(std::clamp(c.b, 0, 63));
    }
    writepalette(first, n, out);
}

// A screen rectangle saved and put back, sized from its corners; the part
// off the page is left alone.
struct savedarea {
    int32_t x = 0, y = 0, w = 0, h = 0;
    bytes pixels;
    savedarea(int32_t x0, int32_t y0, int32_t x1, int32_t y1) : x(x0), y(y0), w(x1 - x0), h(y1 - y0)
    {
        // Corners that touch or cross give an empty area. Both sizes become 0, so a negative width
        // cannot turn into a huge size_t below, and putback does nothing.
        if (w <= 0 || h <= 0)
            w = h = 0;
        pixels.assign(size_t(w) * size_t(h), 0);
        if (w)
            grabrectpart(pixels.data(), x0, y0, x1, y1);
    }
    void putback() const
    {
        if (w)
            blitrectpart(pixels.data(), w, h, x, y);
    }
};

// Bresenham steps along a line, one pixel a step.
struct linewalk {
    int32_t x = 0, y = 0, ex = 0, ey = 0;
    int32_t dx = 0, dy = 0, sx = 1, sy = 1, err = 0;
    bool xmajor = true;
    linewalk(int32_t x0, int32_t y0, int32_t x1, int32_t y1) : x(x0), y(y0), ex(x1), ey(y1)
    {
        dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
        sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
        xmajor = dx >= dy;
        // Starting at half the major length centres the minor steps: with dx = 6 and dy = 2, err
        // starts at 3 and y moves on steps 2 and 5.
        err = (xmajor ? dx : dy) / 2;
    }
    int32_t length() const { return xmajor ? dx : dy; }
    void step()
    {
        if (xmajor) {
            x += sx;
            err -= dy;
            if (err < 0) y += sy, err += dx;
        } else {
            y += sy;
            err -= dx;
            if (err < 0) x += sx, err += dy;
        }
    }
    // Steps left to the end along the major axis.
    int32_t left() const { return xmajor ? (ex - x) * sx : (ey - y) * sy; }
};

// Every pixel of a line, both ends included, read and written back.
struct savedline {
    std::vector<int32_t> xs, ys;
    std::vector<uint32_t> colours;
    savedline(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        linewalk w(x0, y0, x1, y1);
        for (int32_t i = 0; i <= w.length(); ++i, w.step()) {
            xs.push_back(w.x), ys.push_back(w.y);
            colours.push_back(peekpart(w.x, w.y));
        }
    }
    void putback() const
    {
        for (size_t i = 0; i < xs.size(); ++i)
            plotpart(xs[i], ys[i], colours[i]);
    }
};

}  // namespace

// Filled by position, so the order must follow the declaration of showfxlayer. Entries with the
// same signature, such as blobfx and blobfx2, could be swapped without a compile error.
const showfxlayer realshowfx{volleyfx, burstfx, rocketfx, firefx, explodefx, blobfx, blobfx2, lightningfx, beamfx,
                   stonefx, retraces, soundat, soundslide};
showfxlayer showfx = realshowfx;

// The cast drops the fraction toward zero: 2.5 gives 3, but -1.6 gives -1. Negative values
// therefore do not round to nearest.
int32_t roundhalf(float v) { return int32_t(v + 0.5f); }

// ------------------------------------------------------------------ fire

void firefx(battlescene& s, int32_t r, int32_t n, int32_t cx, int32_t cy)
{
    if (r < 6)
        return;  // the core of 11 x 11 cells needs room
    ramp(1, 16, [](int e) { return rgb{4 * (e - 1), (e - 1) / 2, 0}; });
    const int32_t side = 2 * r, cells = side * side;
    const int32_t x0 = cx + s.stripx - r, y0 = cy + s.stripy - r;
    savedarea back(x0, y0, x0 + side, y0 + side);
    const bytes& b = back.pixels;
    std::vector<int32_t> heat(size_t(cells), 0);
    bytes out(size_t(cells), 0);
    for (int32_t i = 0; i < n + 20; ++i) {
        if (i < n)
            for (int32_t row = r - 5; row <= r + 5; ++row)
                for (int32_t col = r - 5; col <= r + 5; ++col) {
                    const int32_t k = row * side + col;
                    if (showrandom(10) == 0)
                        heat[size_t(k)] = showrandom(16) + 1;
                    if (showrandom(20) == 0 && row < side - 1)
                        heat[size_t(k)] = heat[size_t(k + side)];
                    else if (showrandom(20) == 0 && row > 0)
                        heat[size_t(k)] = heat[size_t(k - side)];
                }
        // Leaving out the first and last rows keeps the four neighbours inside the array. The
        // update is in place, so the cells above and to the left already hold this pass's heat.
        for (int32_t k = side; k < cells - side; ++k) {
            int32_t& h = heat[size_t(k)];
            if (i < n) {
                const bool hot = heat[size_t(k + 1)] > 0 || heat[size_t(k - 1)] > 0
                    || (k < cells - side && heat[size_t(k + side)] > 0) || (k > side && heat[size_t(k - side)] > 0);
                if (hot) {
                    if (showrandom(25) == 0 && k < cells - side)
                        h = heat[size_t(k + side)] + 1;
                    else if (showrandom(25) == 0 && k > side)
                        h = heat[size_t(k - side)] + 1;
                }
            } else if (showrandom(4) != 0) {
                // The weights add up to 7 but the sum is divided by 8, so heat dies out: a patch
                // of 16s drops to 14, a patch of 1s to 0.
                h = (heat[size_t(k + 1)] + h + heat[size_t(k - 1)] + 2 * heat[size_t(k - side)]
                     + 2 * heat[size_t(k + side)]) / 8;
            }
            h = std::min(h, 16);
            out[size_t(k)] = h >= 1 ? uint8_t(h) : b[size_t(k)];
        }
        std::copy_n(b.begin(), side, out.begin());
        std::copy_n(b.begin() + (cells - side - 1), side, out.begin() + (cells - side - 1));
        if (i < n) {
            // Burning shows one pass in eight, after one retrace; cooling shows each pass, after
            // three. With n = 40 that is 5 frames, then 20.
            if (i % 8 != 0)
                continue;
            showfx.retraces(1);
        } else {
            showfx.retraces(3);
        }
        blitrectpart(out.data(), side, side, x0, y0);
    }
    showfx.retraces(1);
    back.putback();
}

// ------------------------------------------------------------------ debris

void burstfx(battlescene& s, int32_t ox, int32_t oy, int32_t floory, int32_t count, int32_t bvx, int32_t bvy,
             int32_t sx, int32_t sy)
{
    ramp(1, 16, [](int e) { return rgb{63 - 2 * e, 2 * e, 2 * e}; });
    if (count <= 0)
        return;
    struct particle {
        int32_t x, y, vx, vy, colour;
        bool live;
        uint32_t under;
    };
    std::vector<particle> p;
    try {
        p.resize(size_t(count));
    } catch (const std::bad_alloc&) {
        fatalalloc("burstfx");  // the game left silently with code 1 here
    }
    for (particle& q : p) {
        q.x = ox, q.y = oy;
        q.vx = bvx - showrandom(showrandom(sx));
        // Separate statements fix the order of the random draws, which a single expression would
        // leave to the compiler. The nested draws favour small offsets.
        q.vx += showrandom(showrandom(sx));
        q.vy = bvy - showrandom(showrandom(sy));
        q.vy += showrandom(showrandom(sy));
        q.colour = showrandom(5);
        q.live = true;
        q.under = 0;
    }
    // Sorts the vertical speeds alone, ascending; sideways speeds and colours stay with their
    // particles. y grows downward, so the upward speeds end up at the front.
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = i + 1; j < p.size(); ++j)
            if (p[i].vy > p[j].vy)
                std::swap(p[i].vy, p[j].vy);
    for (bool any = true; any;) {
        any = false;
        for (particle& q : p) {
            if (!q.live)
                continue;
            q.colour += showrandom(3);
            if (q.colour > 16) {
                q.live = false;
                continue;
            }
            q.x += q.vx, q.y += q.vy;
            if (q.x < 2 || q.x > 638 || q.y < 2 || q.y > floory) {
                q.live = false;
                continue;
            }
            const int32_t px = q.x + s.stripx, py = q.y + s.stripy;
            // Read just before plotting, so a particle landing on another's pixel saves that
            // particle's colour, not the background.
            q.under = peekpart(px, py);
            plotpart(px, py, uint32_t(q.colour));
            if (q.vx < 0)
                q.vx += showrandom(2);
            else
                q.vx -= showrandom(2);
            q.vy += showrandom(4);
            any = true;
        }
        showfx.retraces(1);
        // Backwards, because of such overlaps: the first particle on a pixel holds the true
        // background and has to be restored last.
        for (size_t i = p.size(); i-- > 0;)
            if (p[i].live)
                plotpart(p[i].x + s.stripx, p[i].y + s.stripy, p[i].under);
    }
}

// ------------------------------------------------------------------ bolts

namespace {

// The crawling dashes of a bolt: the cursor keeps its place between passes.
struct boltcursor {
    int32_t x = 0, y = 0, err = 0;
    bool set = false;
};

void pulseline(boltcursor& c, int32_t ex, int32_t ey, const std::vector<uint8_t>& pulse, int32_t sx, int32_t sy)
{
    const int32_t len = int32_t(pulse.size());
    linewalk w(sx, sy, ex, ey);
    if (!c.set) {
        c.x = sx, c.y = sy, c.err = w.err;
        c.set = true;
    }
    linewalk at = w;
    at.x = c.x, at.y = c.y, at.err = c.err;
    // A dash is drawn whole or not at all, followed by a gap of two lengths. len must be above 0,
    // or the loop would make no progress.
    while (at.left() >= len) {
        for (int32_t i = 0; i < len; ++i, at.step())
            plotpart(at.x, at.y, pulse[size_t(i)]);
        for (int32_t i = 0; i < 2 * len && at.left() > 0; ++i)
            at.step();
        if (at.left() <= 0)
            break;
    }
    linewalk advance = w;
    advance.x = c.x, advance.y = c.y, advance.err = c.err;
    // With len = 4 the first pass lights steps 0-3, 12-15 and so on. On a mostly horizontal line
    // the next pass starts at step 8, on a mostly vertical one at step 4.
    for (int32_t i = 0; i < (w.xmajor ? 2 * len : len); ++i)
        advance.step();
    c.x = advance.x, c.y = advance.y, c.err = advance.err;
}

}  // namespace

void lightningfx(battlescene& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t len, int32_t strikes)
{
    if (len <= 0)
        return;
    ramp(1, 12, [](int e) { return rgb{5 * (e - 1), e - 1, (e - 1) / 2}; });
    std::vector<uint8_t> pulse(static_cast<size_t>(len));
    for (int32_t i = 0; i < len; ++i)
        pulse[size_t(i)] = uint8_t(i < 2 * len / 3 ? len - i + 3 : pulse[size_t(i - 1)] - 1);
    // The reach in units of 40 pixels sets both the scatter of the end point and the number of
    // passes, at most 5. A reach of 120 gives 3 passes; below 40 there is no bolt, just the blast.
    const int32_t q = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) / 40;
    const int32_t passes = std::min(q, 5);
    const int32_t sx = x0 + s.stripx, sy = y0 + s.stripy;
    for (int32_t k = 0; k < strikes; ++k) {
        int32_t ex = x1 + showrandom(2 * q) - q, ey = y1 + showrandom(2 * q) - q;
        // Takes strip coordinates, so it comes before the conversion below. The real explodefx
        // also reloads palette entries 1 to 4, replacing those of the ramp above.
        showfx.explode(s, ex, ey, 3, 1);
        ex = std::clamp(ex + s.stripx, 1, 639);
        ey = std::clamp(ey + s.stripy, 1, 479);
        boltcursor c;
        for (int32_t p = 0; p < passes; ++p) {
            savedline line(sx, sy, ex, ey);
            pulseline(c, ex, ey, pulse, sx, sy);
            showfx.retraces(1);
            line.putback();
            showfx.retraces(1);
        }
    }
}

void beamfx(battlescene& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    ramp(1, 1, [](int) { return rgb{36, 22, 5}; });
    const int32_t sx = x0 + s.stripx, sy = y0 + s.stripy, ex = x1 + s.stripx, ey = y1 + s.stripy;
    savedline line(sx, sy, ex, ey);
    linewalk w(sx, sy, ex, ey);
    for (int32_t i = 0; i < w.length(); ++i) {
        if (i % 24 < 12)
            plotpart(w.x, w.y, 1);
        w.step();
        // Clears the finished dash, so one dash at a time runs toward the target. On a length of
        // 60, the dash at 48 is not cleared here and stays for the longer wait after the loop.
        if ((i + 1) % 24 == 0) {
            showfx.retraces(1);
            line.putback();
        }
    }
    showfx.retraces(w.xmajor ? 6 : 7);
    line.putback();
}

// ------------------------------------------------------------------ blasts

void volleyramp(int32_t w, int32_t len, int32_t* r)
{
    const int32_t L = w + len;
    if (L > 12) {
        // Long cones repeat values: L = 24 gives 0, 0, 1, 1, up to 11, 11 and then 12. r needs
        // room for L + 1 values.
        int32_t c = 0, counter = L / 2;
        for (int32_t p = 0; p < L; ++p) {
            r[p] = c;
            counter += 12;
            if (counter > L) ++c, counter -= L;
        }
        r[L] = std::min(c, 12);
    } else {
        // Short cones skip values, since later ones overwrite r[p] until p moves on: L = 6 gives
        // 1, 3, 5, 7, 9, 11, 12.
        int32_t p = 0, counter = 6;
        for (int32_t c = 0; c <= 11 && p < L; ++c) {
            r[p] = c;
            counter += L;
            if (counter > 12) ++p, counter -= 12;
        }
        for (; p < L; ++p)
            r[p] = 11;
        r[L] = 12;
    }
}

void volleyfx(battlescene& s, int32_t mx, int32_t my, int32_t mode, int32_t direction, int32_t w, int32_t len)
{
    if (w < 0 || len <= 0)
        return;
    ramp(1, 12, [](int e) { return rgb{5 * (13 - e), 13 - e, (13 - e) / 2}; });
    const int32_t L = w + len;
    std::vector<int32_t> r(size_t(L) + 1, 12);
    volleyramp(w, len, r.data());
    const int32_t X = mx + s.stripx, Y = my + s.stripy;
    savedarea back = direction == 1 ? savedarea(X - 2 * w, Y - len - 2, X + len + 2, Y + 2 * w + 6)
                                    : savedarea(X - len - 2, Y - len - 2, X + 2 * w, Y + 2 * w + 6);
    const int32_t quarter = len / 4, rest = len - quarter;
    // After the first quarter, counter spreads the narrowing over the rest. With w = 4 and len =
    // 32, h grows to 8 by k = 8, then loses 1 at k = 10, 13 and so on, reaching 0 at k = 31.
    int32_t h = w, counter = rest / 2, widest = w;
    int32_t cx = X, cy = Y;
    for (int32_t k = 1; k < len; ++k) {
        if (k <= quarter) {
            if (k >= 2 && k % 2 == 0)
                ++h;
            widest = h;
        } else {
            counter += widest;
            if (counter > rest) {
                h = std::max(0, h - 1);
                counter -= rest;
            }
        }
        for (int32_t p = -h; p <= h; ++p) {
            // Distance along the cone plus distance from its axis picks the colour, so it darkens
            // both ways. The sum can pass L, the last index of r.
            const uint32_t colour = uint32_t(r[size_t(std::min(std::abs(p) + k, L))]);
            if (mode == 0)
                plotpart(cx, Y + p, colour);
            else
                plotpart(cx + p, direction == 1 ? cy + p : cy - p, colour);
        }
        // A rising cone moves sideways on odd k and up on even k, a 45-degree staircase; a level
        // one moves sideways on both.
        if (mode == 0 || k % 2 == 1)
            cx += direction;
        else
            --cy;
    }
    showfx.retraces(2);
    back.putback();
}

namespace {

void drawspark(int32_t x, int32_t y)
{
    plotpart(x, y, 1);
    for (int32_t j = -1; j <= 1; ++j)
        for (int32_t i = -1; i <= 1; ++i)
            if (i || j)
                plotpart(x + i, y + j, 2);
    // The loops run to 4, so stray pixels reach 2 left and up but 4 right and down. A caller's
    // saved area has to allow for that.
    for (int32_t i = -2; i <= 4; ++i)
        for (int32_t j = -2; j <= 4; ++j)
            if ((std::abs(i) == 2 || std::abs(j) == 2) && showrandom(2) != 0)
                plotpart(x + i, y + j, 3);
}

}  // namespace

void explodefx(battlescene& s, int32_t cx, int32_t cy, int32_t size, int32_t hold)
{
    ramp(1, 4, [](int e) { return rgb{15 * (e - 1), 0, 0}; });
    const int32_t X = cx + s.stripx, Y = cy + s.stripy;
    if (size < 2) {
        savedarea back(X - 5, Y - 5, X + 5, Y + 5);
        drawspark(X, Y);
        showfx.retraces(hold);
        back.putback();
        return;
    }
    savedarea back(X - 20, Y - 20, X + 20, Y + 20);
    int32_t x = X, y = Y;
    for (int32_t k = 0; k < size; ++k) {
        for (;;) {
            const int32_t nx = x + showrandom(10) - 5, ny = y + showrandom(10) - 5;
            // The sparks form a random walk. A step that strays more than 16 from the centre is
            // dropped and the walk restarts there.
            if (std::abs(nx - X) > 16 || std::abs(ny - Y) > 16) {
                x = X, y = Y;
                continue;
            }
            x = nx, y = ny;
            break;
        }
        drawspark(x, y);
    }
    showfx.retraces(hold);
    back.putback();
}

// ------------------------------------------------------------------ blobs

namespace {

void drawblobdisc(int32_t radius, uint8_t* square)
{
    const int32_t side = 2 * radius + 2, c = radius + 1;
    // One shade per mirrored cell, in the order of the cells table below, so the two must change
    // together. At radius 7 the highest colour is 7 + 9 = 16, the end of the ramp.
    static const int32_t octant[8] = {7, 8, 8, 9, 6, 5, 7, 6};
    auto set = [&](int32_t col, int32_t row, int32_t v) {
        if (col >= 0 && row >= 0 && col < side && row < side)
            square[size_t(row * side + col)] = uint8_t(std::max(v, 0));
    };
    // Discs go from large to small, so a pixel keeps the value of the smallest disc covering it,
    // and the colour index tends to rise outward.
    for (int32_t n = radius; n >= 1; --n)
        for (int32_t i = n; i >= 0; --i) {
            const int32_t top = roundhalf(std::sqrt(float(n * n - i * i)));
            for (int32_t j = 0; j <= top && j <= i; ++j) {
                const int32_t cells[8][2] = {{c + j, c + i}, {c - j, c + i}, {c + j, c - i}, {c - j, c - i},
                                             {c + i, c + j}, {c - i, c + j}, {c + i, c - j}, {c - i, c - j}};
                for (int o = 0; o < 8; ++o)
                    set(cells[o][0], cells[o][1], n - showrandom(5) + octant[o]);
            }
        }
    set(c, c, 1);
}

void blobpath(battlescene& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t finalradius)
{
    linewalk w(x0 + s.stripx, y0 + s.stripy, x1 + s.stripx, y1 + s.stripy);
    int32_t radius = 2, drawings = 0;
    for (int32_t i = 1; i <= w.length(); ++i) {
        w.step();
        if (i % 6 != 0)
            continue;
        const int32_t side = 2 * radius + 2;
        savedarea back(w.x - radius - 1, w.y - radius - 1, w.x - radius - 1 + side, w.y - radius - 1 + side);
        // Drawn over a copy, so the corners outside the disc keep the background and back stays
        // fit to restore.
        bytes square = back.pixels;
        drawblobdisc(radius, square.data());
        blitrectpart(square.data(), side, side, back.x, back.y);
        showfx.retraces(1);
        back.putback();
        // Grows from 2 by one pixel per three drawings, which are 6 steps apart: a final radius of
        // 5 is reached after 54 steps.
        if (++drawings % 3 == 0 && radius < finalradius)
            ++radius;
    }
}

}  // namespace

void blobfx(battlescene& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t radius)
{
    ramp(1, 16, [](int e) {
        static const rgb tail[8] = {{31, 1, 1}, {27, 1, 1}, {23, 0, 0}, {19, 0, 0},
                                    {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}};
        return e <= 8 ? rgb{64 - e, 22 - 2 * e, 11 - e} : tail[e - 9];
    });
    blobpath(s, x0, y0, x1, y1, radius);
}

void blobfx2(battlescene& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t radius)
{
    ramp(1, 16, [](int e) {
        static const rgb tail[4] = {{34, 34, 63}, {36, 36, 63}, {38, 38, 63}, {40, 40, 63}};
        if (e <= 8) return rgb{65 - 2 * e, 65 - 2 * e, 63 - (e - 1) / 2};
        return e <= 12 ? tail[e - 9] : rgb{20, 20, 63};
    });
    blobpath(s, x0, y0, x1, y1, radius);
}

// ------------------------------------------------------------------ flying things

namespace {

// Draws into backdropcopy in strip coordinates, so no strip offset is added here.
void drawframe(battlescene& s, const spriteframe& f, int32_t x, int32_t y)
{
    blitsprite(f.data.data(), f.w, f.h, s.backdropcopy.data(), x, y, s.stripwidth, s.stripheight);
}

}  // namespace

void rocketfx(battlescene& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // The slope below divides by x1 - x0, so a vertical flight is left out.
    if (x0 == x1)
        return;
    std::vector<spriteframe> frames;
    if (!loadsprites("spr\\rocket.spr", frames) || frames.size() < 7)
        return;
    const float d = x0 < x1 ? 1.0f : -1.0f;
    const float k = float(y1 - y0) / float(x1 - x0);
    float v = 0.0f, x = float(x0), y = float(y0);
    for (;;) {
        y += k * v;
        x += v;
        // v grows by 1.2 a frame, so the rocket is 0, 1.2, 3.6, then 7.2 pixels from x0 in its
        // first frames. Once past x1 it is not drawn.
        if (d > 0 ? x > float(x1) : x < float(x1))
            break;
        v += 1.2f * d;
        drawscene(s);
        for (int p = 0; p < 5; ++p) {
            // v carries the sign of the flight, so subtracting back puts the puffs behind the
            // rocket both ways, further apart as it speeds up.
            const float back = 1.2f * v * float(p);
            const int32_t ex = d > 0 ? int32_t(x - 10.0f - back - float(fastrandom(3)) + 1.0f)
                                     : int32_t(x + 25.0f - back - float(fastrandom(3)) + 1.0f);
            const int32_t ey = int32_t(y - (x - float(ex)) * k + 2.0f - float(fastrandom(3)));
            const spriteframe& puff = frames[size_t(p + 2)];
            for (int twice = 0; twice < 2; ++twice) {
                // A named px makes the x draw come before the y draw; as two arguments their order
                // would be unspecified.
                const int32_t px = ex + 2 - fastrandom(5);
                drawframe(s, puff, px, ey + 2 - fastrandom(5));
            }
            drawframe(s, puff, ex, ey);
        }
        drawframe(s, frames[d > 0 ? 0 : 1], int32_t(x), int32_t(y));
        showfx.retraces(1);
        showscene(s);
    }
    freesprites(frames);
    drawscene(s);
    showscene(s);
}

void stonefx(battlescene& s, int32_t shooter, int32_t tx, int32_t ty)
{
    if (shooter < 0 || shooter >= int32_t(s.projectiles.size()))
        return;
    std::vector<spriteframe> frames;
    if (!loadsprites("spr\\rocket.spr", frames) || frames.size() < 8)
        return;
    projectile& p = s.projectiles[size_t(shooter)];
    const spriteframe& stone = frames[7];
    p.image = stone.data.data();
    p.imagewidth = stone.w;
    p.imageheight = stone.h;
    launchprojectile(s, shooter, int16_t(tx), int16_t(ty), 2.0f);
    settlescene(s);
    // The projectile points into frames, so the image must stay until the scene has settled and be
    // cleared before the frames are freed.
    p.image = nullptr;
    freesprites(frames);
}
