/*
 * Draws the game's figures by code: bodies in each armour, creatures, mounts, weapons, crewed
 * machines, wizards, digging engines and side shields. Each sprite is painted back to front with a
 * pen, given a rim by outline and then trimmed by cut, which records its place in the 36 x 36
 * cell. Bodies, armour and weapon offsets take their measures from the same looks table through
 * partsof, so a changed proportion moves them together. Callers find sprites by position in the
 * returned vectors, so the order of the loops is part of the contract.
 */
#include "art/figures.h"

#include <algorithm>
#include <cmath>

#include "art/draw.h"
#include "art/rng.h"

namespace art {

namespace {

constexpr float pi = 3.14159265f;
// The margin keeps parts that reach out of the cell: a pike's tip lies 29 along the weapon from
// the grip, at row 22 - 0.866 * 29 = -3.1. cut takes the margin off again.
constexpr int M = 10;  // canvases are the cell plus this margin on each side

// Drawing in cell coordinates on a canvas with a margin around the cell.
struct pen {
    canvas c{36 + 2 * M, 36 + 2 * M};
    void ball(float x, float y, float rx, float ry, colour k, float l = 0.45f) { art::ball(c, x + M, y + M, rx, ry, k, l); }
    void ellipse(float x, float y, float rx, float ry, colour k) { art::ellipse(c, x + M, y + M, rx, ry, k); }
    void rod(float x0, float y0, float x1, float y1, float w, colour k) { art::rod(c, x0 + M, y0 + M, x1 + M, y1 + M, w, k); }
    void line(float x0, float y0, float x1, float y1, float w, colour k) { art::line(c, x0 + M, y0 + M, x1 + M, y1 + M, w, k); }
    // The points are taken by value because they are shifted in place by the margin.
    void poly(std::vector<std::pair<float, float>> p, colour k) {
        for (auto& q : p) q.first += M, q.second += M;
        art::polygon(c, p, k);
    }
    // Sets one pixel by truncating, where the other shapes test pixel centres: x = 16.5 lands in
    // column 16.
    void dot(float x, float y, colour k) { c.set(int(x) + M, int(y) + M, k); }
};

// Cuts the drawn part out as a frame placed in cell coordinates. With an
// axis, the frame is cut evenly about it, so that mirroring the frame in
// place mirrors the figure about that line.
frame cut(const canvas& c, float axis = -1000) {
    // The box starts inside out, so the first drawn pixel sets all four sides and x1 stays -1 if
    // nothing is drawn.
    int x0 = c.w, y0 = c.h, x1 = -1, y1 = -1;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (c.lit(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    if (x1 < 0) x0 = y0 = M, x1 = y1 = M;  // nothing drawn: one clear pixel
    // -1000 means that no axis was given and the box stays tight.
    if (axis > -1000) {
        // The axis is the edge between two columns, and both sides take the wider half width. For
        // axis 18, a is 28; drawn columns 20 to 33 give hw = max(8, 6) = 8 and a frame of columns
        // 20 to 35. The added columns stay clear.
        int a = int(std::lround(axis)) + M;
        int hw = std::max(a - x0, x1 + 1 - a);
        x0 = a - hw, x1 = a + hw - 1;
    }
    canvas part(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (c.lit(x, y)) part.set(x - x0, y - y0, c.get(x, y));
    // The frame's place is given in cell coordinates, and is negative when the drawing reaches
    // into the margin.
    return quantize(part, x0 - M, y0 - M);
}

// ------------------------------------------------------------------ bodies

struct look {
    // The column of the body's middle, where the hands meet; weaponsprites moves the grip there.
    float axis = 18;
    float height;      // feet at row 33
    float headr;
    float shoulder;    // half width at the shoulders
    float hip;         // half width at the hips
    float armw, legw;
    colour skin;
    float garbscale;   // how the race colour shows on the clothes
};

// Indexed by race number, in the same order as the race tests and the switch in drawhumanoid.
// Lengths are in cell pixels.
const look looks[races] = {
    {18, 31, 4.2f, 9.0f, 6.5f, 3.4f, 3.6f, {20, 30, 22}, 0.75f},  // troll: huge, long arms
    {18, 27, 3.6f, 6.0f, 4.5f, 2.2f, 2.6f, {50, 38, 30}, 0.85f},  // human
    {18, 26, 4.0f, 8.0f, 6.5f, 3.2f, 3.6f, {30, 32, 40}, 0.85f},  // berg: broad, stone grey
    {18, 29, 3.2f, 5.0f, 3.5f, 1.6f, 1.8f, {12, 12, 16}, 1.00f},  // gakkar: thin, black shell
    {18, 22, 3.6f, 5.0f, 4.0f, 1.8f, 2.2f, {28, 44, 22}, 0.85f},  // nama: small, scaled
    {18, 31, 3.8f, 7.0f, 5.0f, 2.6f, 2.8f, {44, 22, 18}, 0.85f},  // tarchon: tall, horned
    {10, 28, 3.4f, 5.0f, 4.0f, 2.0f, 2.4f, {46, 34, 22}, 0.85f},  // advar: rider on a beast's body
    {18, 22, 3.6f, 7.0f, 6.0f, 2.6f, 3.2f, {48, 34, 26}, 0.80f},  // dwarf: short, broad, bearded
};

// Heights of the joints that body, armour, robe and weapon offsets have in common.
struct frameparts {
    float headx, heady, shouldery, hipy, handy;
};

frameparts partsof(int race) {
    // Works down from the top of the head to feet at row 33. For the human, height 27 puts the top
    // at 6, the head's centre at 9.6, the shoulders at 14.4, the hips at 14.4 + 18.6 * 0.45 = 22.8
    // and the hands at 21.5.
    const look& L = looks[race];
    float top = 33 - L.height;
    frameparts p;
    p.headx = L.axis;
    p.heady = top + L.headr;
    p.shouldery = p.heady + L.headr + 1.2f;
    p.hipy = p.shouldery + (33 - p.shouldery) * (race == 6 ? 0.5f : 0.45f);
    p.handy = p.shouldery + (p.hipy - p.shouldery) * 0.85f;
    return p;
}

colour garbcolour(int race) {
    colour k = scale(racecolour(race), looks[race].garbscale);
    // Race 3 wears a fixed near-black in place of its scaled colour.
    if (race == 3) k = colour{9, 9, 11};
    return k;
}

// The near-black race gets a light rim, since a dark one would merge with its body.
colour inkof(int race) { return race == 3 ? colour{34, 34, 38} : colour{3, 3, 3}; }

// Armour: 14 pieces of three metals; kind 0 vest, 1 helm and mail, 2 plate
// with shoulder guards, 3 helm and shield, 4 full plate with shield.
colour armourmetal(int a) {
    // The piece number holds both choices: 7 is metal 1, kind 2. The last piece, 13, is metal 2,
    // kind 3, so the third metal has no full plate.
    int mat = a / 5, kind = a % 5;
    if (mat == 0) return kind == 0 ? colour{30, 18, 8} : colour{46, 30, 10};
    if (mat == 1) return {34, 35, 38};
    return {40, 52, 60};
}

// Paints armour over a finished body, using the same joints as drawhumanoid. The order matters:
// the tabard must follow the mail rings it covers, and the shield comes last because it lies in
// front of the arm and the plates.
void drawarmour(pen& p, int race, int a) {
    const look& L = looks[race];
    frameparts f = partsof(race);
    colour m = armourmetal(a);
    int kind = a % 5;
    float ax = L.axis;
    // The breastplate (or vest).
    float bw = kind == 0 ? L.shoulder * 0.7f : L.shoulder * 0.9f;
    p.poly({{ax - bw, f.shouldery}, {ax + bw, f.shouldery}, {ax + L.hip * 0.9f, f.hipy}, {ax - L.hip * 0.9f, f.hipy}}, m);
    p.line(ax - bw * 0.6f, f.shouldery + 1, ax + bw * 0.2f, f.shouldery + 1, 1, add(m, 12));
    if (kind >= 1 && kind != 2) {  // rings of mail
        // Rings lie 2.5 rows apart and stop above the hips: the human gets three, at about rows
        // 17.4, 19.9 and 22.4.
        for (float y = f.shouldery + 3; y < f.hipy; y += 2.5f) p.line(ax - L.hip * 0.8f, y, ax + L.hip * 0.8f, y, 0.7f, scale(m, 0.7f));
    }
    // Metal hides most of the coloured clothes, so the tabard keeps the side recognisable. It ends
    // in a point 5 rows below the hips.
    if (kind >= 1) {  // a tabard in the side's colour over the metal
        colour t = garbcolour(race);
        float tw = L.hip * 0.45f;
        p.poly({{ax - tw, f.shouldery + 2}, {ax + tw, f.shouldery + 2}, {ax + tw, f.hipy + 3}, {ax, f.hipy + 5}, {ax - tw, f.hipy + 3}}, t);
    }
    if (kind >= 1) {  // the helmet
        p.ball(f.headx, f.heady - L.headr * 0.35f, L.headr + 0.8f, L.headr * 0.8f, m, 0.6f);
        p.line(f.headx - L.headr, f.heady + 0.2f, f.headx + L.headr, f.heady + 0.2f, 1, scale(m, 0.7f));
        // A crest marks the better helmets: pieces 4, 9, 11, 12 and 13 have one. Piece 10 is a
        // vest and never gets to this block.
        if (kind == 4 || a / 5 == 2) p.rod(f.headx, f.heady - L.headr * 1.2f, f.headx, f.heady - L.headr * 1.9f, 1.2f, add(m, 10));
    }
    if (kind == 2 || kind == 4) {  // shoulder guards
        p.ball(ax - L.shoulder, f.shouldery + 0.5f, 2.6f, 2.0f, m, 0.6f);
        p.ball(ax + L.shoulder, f.shouldery + 0.5f, 2.6f, 2.0f, m, 0.6f);
    }
    // Race 6 has a beast's legs, which do not stand where these rods would go.
    if (kind == 4 && race != 6) {  // greaves
        p.rod(ax - L.hip * 0.55f, f.hipy + 3, ax - L.hip * 0.55f, 32, L.legw * 0.9f, m);
        p.rod(ax + L.hip * 0.55f, f.hipy + 3, ax + L.hip * 0.55f, 32, L.legw * 0.9f, m);
    }
    if (kind == 3 || kind == 4) {  // a round shield on the left arm
        // The figure faces the viewer, so its left arm is on the right of the picture. For the
        // human the shield's centre is at 18 + 6 + 1.5 = 25.5, level with the hands.
        float sx = ax + L.shoulder + 1.5f, sy = f.handy;
        p.ball(sx, sy, 4.2f, 5, m, 0.6f);
        p.ball(sx, sy, 1.4f, 1.4f, add(m, 14), 0.5f);
    }
}

// Paints back to front: legs or beast, tail, torso, arms, head, race marks and last the armour. An
// armour below 0 means plain clothes.
void drawhumanoid(pen& p, int race, int armour) {
    const look& L = looks[race];
    frameparts f = partsof(race);
    float ax = L.axis;
    colour garb = garbcolour(race), skin = L.skin;
    // The rider sits at column 10, to the left, leaving columns 13 to 35 for the beast's body.
    if (race == 6) {  // advar: the long body of a beast behind the rider
        p.ball(24, f.hipy + 1, 11, 6, scale(garb, 0.8f), 0.55f);
        for (int k = 0; k < 4; ++k) {
            float lx = 15 + float(k) * 6;
            // Legs stand at 15, 21, 27 and 33 and lean left and right in turn, so that they look
            // like two pairs in stride.
            p.rod(lx, f.hipy + 3, lx + (k % 2 ? 0.8f : -0.8f), 33, 2.2f, scale(skin, 0.8f));
        }
        p.rod(34, f.hipy - 1, 36, f.hipy - 6, 1.6f, scale(garb, 0.6f));  // its tail
    } else {
        // Legs.
        float lx = L.hip * 0.55f;
        p.rod(ax - lx, f.hipy, ax - lx - 0.5f, 32.5f, L.legw, scale(garb, 0.55f));
        p.rod(ax + lx, f.hipy, ax + lx + 0.5f, 32.5f, L.legw, scale(garb, 0.55f));
        p.ellipse(ax - lx - 1, 33, L.legw * 0.7f, 1.1f, colour{10, 7, 5});
        p.ellipse(ax + lx + 1, 33, L.legw * 0.7f, 1.1f, colour{10, 7, 5});
    }
    if (race == 4) p.rod(ax + 3, f.hipy + 2, ax + 10, 32, 2.2f, skin);  // nama's tail
    // Torso.
    p.poly({{ax - L.shoulder, f.shouldery}, {ax + L.shoulder, f.shouldery}, {ax + L.hip, f.hipy + 1}, {ax - L.hip, f.hipy + 1}}, garb);
    // The polygon gives the torso its flat outline; the ball on top gives it rounded shading.
    p.ball(ax, (f.shouldery + f.hipy) / 2, L.shoulder * 0.8f, (f.hipy - f.shouldery) * 0.55f, garb, 0.5f);
    p.line(ax - L.hip, f.hipy, ax + L.hip, f.hipy, 1.2f, colour{18, 12, 6});  // belt
    // Arms meet in front, where the weapon is held.
    float hy = f.handy + (race == 0 ? 3 : 0);
    p.rod(ax - L.shoulder, f.shouldery + 0.5f, ax - 1.5f, hy, L.armw, skin);
    p.rod(ax + L.shoulder, f.shouldery + 0.5f, ax + 1.5f, hy, L.armw, skin);
    // Sleeves go over the upper part of the bare arms, so they are painted after them and slightly
    // wider.
    p.rod(ax - L.shoulder, f.shouldery + 0.5f, ax - L.shoulder * 0.6f, f.shouldery + 3, L.armw + 0.6f, garb);
    p.rod(ax + L.shoulder, f.shouldery + 0.5f, ax + L.shoulder * 0.6f, f.shouldery + 3, L.armw + 0.6f, garb);
    // One ball covers the gap where the two arms stop, 1.5 on either side of the axis.
    p.ball(ax, hy, 1.6f, 1.4f, skin);
    // Head and the race's marks.
    float hx = f.headx, hyd = f.heady;
    // The eyes and face marks below are placed from hyd and not from heady, so they sink with the
    // head.
    if (race == 0) hyd += 1.5f;  // trolls hunch
    p.ball(hx, hyd, L.headr, L.headr * 1.05f, skin, 0.55f);
    colour eye = race == 3 ? colour{60, 10, 10} : colour{4, 4, 4};
    p.dot(hx - L.headr * 0.4f, hyd - 0.3f, eye);
    p.dot(hx + L.headr * 0.4f, hyd - 0.3f, eye);
    // The marks go on after the head, which would otherwise cover the beard, snout and tusks. The
    // spikes of race 3 hang on the shoulders and not on the head.
    switch (race) {
    case 0:  // tusks
        p.dot(hx - 1.5f, hyd + 2, colour{58, 56, 48});
        p.dot(hx + 1.5f, hyd + 2, colour{58, 56, 48});
        break;
    case 1:  // hair
        p.ball(hx, hyd - L.headr * 0.6f, L.headr * 0.95f, L.headr * 0.5f, colour{26, 16, 8}, 0.4f);
        break;
    case 2:  // stone knobs on the brow
        p.ball(hx - 2, hyd - 2.5f, 1.2f, 1, colour{40, 42, 50});
        p.ball(hx + 2, hyd - 2.5f, 1.2f, 1, colour{40, 42, 50});
        break;
    case 3:  // antennae and spikes
        p.line(hx - 1, hyd - L.headr, hx - 4, hyd - L.headr - 4, 0.8f, colour{20, 20, 24});
        p.line(hx + 1, hyd - L.headr, hx + 4, hyd - L.headr - 4, 0.8f, colour{20, 20, 24});
        p.poly({{ax - L.shoulder, f.shouldery}, {ax - L.shoulder - 3, f.shouldery - 3}, {ax - L.shoulder + 1.5f, f.shouldery + 1}}, colour{20, 20, 26});
        p.poly({{ax + L.shoulder, f.shouldery}, {ax + L.shoulder + 3, f.shouldery - 3}, {ax + L.shoulder - 1.5f, f.shouldery + 1}}, colour{20, 20, 26});
        break;
    case 4:  // a snout
        p.ball(hx, hyd + 1.5f, 2, 1.4f, add(skin, 4));
        break;
    case 5:  // horns
        p.poly({{hx - 2.5f, hyd - 2}, {hx - 6, hyd - 7}, {hx - 1, hyd - 3.5f}}, colour{54, 50, 40});
        p.poly({{hx + 2.5f, hyd - 2}, {hx + 6, hyd - 7}, {hx + 1, hyd - 3.5f}}, colour{54, 50, 40});
        break;
    case 6:  // a crest of hair
        p.ball(hx, hyd - L.headr * 0.7f, L.headr * 0.7f, L.headr * 0.45f, colour{40, 20, 4}, 0.3f);
        break;
    case 7:  // a great beard
        p.poly({{hx - L.headr, hyd + 0.5f}, {hx + L.headr, hyd + 0.5f}, {hx, hyd + L.headr + 5}}, colour{44, 30, 12});
        break;
    }
    if (armour >= 0) drawarmour(p, race, armour);
}

// The rim is painted before the cut because it is part of the frame. The advar is cut about 20,
// the middle of rider and beast together, and not about the rider's column 10.
frame bodyframe(int race, int armour) {
    pen p;
    drawhumanoid(p, race, armour);
    outline(p.c, inkof(race));
    // Bodies are cut about the middle of the whole body, which for all
    // races but the advar is where the weapon is held.
    return cut(p.c, race == 6 ? 20.f : looks[race].axis);
}

// --------------------------------------------------------------- creatures

frame creatureframe(int n) {
    pen p;
    // Seeded by a fixed name and the creature's number. The fire spirit is the one creature that
    // draws from it.
    rng r("creature", uint64_t(n));
    colour ink{3, 3, 3};
    switch (n) {
    case 0: {  // giant bat
        colour k{22, 14, 20};
        p.poly({{18, 16}, {3, 8}, {6, 14}, {2, 18}, {9, 19}, {18, 22}}, k);
        // The other wing mirrored about column 18: each x becomes 36 - x, so 3 turns into 33. Edit
        // the two wings together.
        p.poly({{18, 16}, {33, 8}, {30, 14}, {34, 18}, {27, 19}, {18, 22}}, k);
        p.ball(18, 18, 4, 5, scale(k, 1.4f));
        p.dot(16.5f, 17, colour{63, 20, 10}), p.dot(19.5f, 17, colour{63, 20, 10});
        break;
    }
    case 1: {  // fire spirit
        // Flames climb from row 24 to about row 11 while they shrink from radius 6 to 2.4 and turn
        // from red toward yellow. The broad base is painted afterwards and covers the foot of the
        // column.
        for (int k = 0; k < 7; ++k) {
            float x = 18 + r.between(-6, 6), y = 24 - float(k) * 2.2f;
            p.ball(x, y, 6 - float(k) * 0.6f, 5, mix(colour{63, 20, 0}, colour{63, 60, 20}, float(k) / 7), 0.3f);
        }
        p.ball(18, 26, 8, 6, colour{60, 16, 0}, 0.4f);
        p.dot(16, 20, colour{63, 63, 50}), p.dot(20, 20, colour{63, 63, 50});
        break;
    }
    case 2: {  // rock golem
        colour k{30, 27, 24};
        p.ball(12, 30, 3.5f, 3, k), p.ball(24, 30, 3.5f, 3, k);
        p.ball(18, 20, 10, 8, k, 0.6f);
        p.ball(18, 10, 5, 4, k, 0.6f);
        p.ball(7, 23, 3.5f, 5, k), p.ball(29, 23, 3.5f, 5, k);
        p.dot(16, 10, colour{20, 50, 63}), p.dot(20, 10, colour{20, 50, 63});
        break;
    }
    case 3: {  // giant worm
        colour k{44, 24, 26};
        for (int s = 0; s < 7; ++s) {
            // t runs from 0 at the tail to 1. The sine arches the body over a steady climb: the
            // middle segment, t = 0.5, lies at x 17, y 30 - 10 - 6 = 14.
            float t = float(s) / 6;
            p.ball(6 + t * 22, 30 - std::sin(t * pi) * 10 - t * 12, 4.6f - t, 4.2f - t, scale(k, 0.8f + 0.3f * t), 0.55f);
        }
        p.ball(29, 9, 4, 4, colour{20, 6, 8}, 0.2f);
        break;
    }
    case 4: {  // ghost
        colour k{44, 50, 56};
        p.poly({{10, 18}, {26, 18}, {28, 33}, {24, 29}, {21, 33}, {18, 29}, {15, 33}, {12, 29}, {8, 33}}, k);
        p.ball(18, 14, 8, 9, k, 0.4f);
        p.ellipse(15, 13, 1.5f, 2, colour{4, 4, 10}), p.ellipse(21, 13, 1.5f, 2, colour{4, 4, 10});
        break;
    }
    case 5: {  // cave dragon
        colour k{14, 36, 18};
        p.ball(18, 25, 11, 6, k, 0.6f);
        p.poly({{12, 20}, {2, 6}, {10, 12}, {16, 19}}, scale(k, 0.7f));
        p.poly({{24, 20}, {34, 6}, {26, 12}, {20, 19}}, scale(k, 0.7f));
        p.rod(10, 24, 5, 14, 3.5f, k);
        p.ball(5, 12, 3.5f, 2.6f, k, 0.6f);
        p.dot(4, 11, colour{63, 50, 0});
        p.rod(28, 28, 35, 32, 2, k);
        break;
    }
    case 6: {  // ooze
        colour k{24, 50, 20};
        p.ball(18, 27, 13, 7, k, 0.5f);
        p.ball(14, 21, 6, 5, k, 0.6f), p.ball(23, 22, 5, 4, k, 0.6f);
        p.ball(13, 19, 1.6f, 1.6f, colour{60, 63, 50});
        break;
    }
    case 7: {  // spider queen
        colour k{18, 10, 24};
        for (int s = 0; s < 4; ++s) {
            float y = 19 + float(s) * 2.5f;
            // Each leg is two lines that meet at a knee. The knee's row is y - 5 + 4s, from 14 for
            // the first leg to 33.5 for the fourth, which fans the legs out. The next line mirrors
            // them about column 18.
            p.line(18, y, 3, y - 5 + float(s) * 4, 1.2f, k), p.line(3, y - 5 + float(s) * 4, 1, y + 6, 1.2f, k);
            p.line(18, y, 33, y - 5 + float(s) * 4, 1.2f, k), p.line(33, y - 5 + float(s) * 4, 35, y + 6, 1.2f, k);
        }
        p.ball(18, 25, 7, 6, k, 0.6f);
        p.ball(18, 16, 4, 3.5f, scale(k, 1.3f), 0.6f);
        p.dot(17, 15, colour{63, 10, 10}), p.dot(19, 15, colour{63, 10, 10});
        break;
    }
    case 8: {  // demon
        colour k{48, 8, 6};
        p.rod(14, 24, 13, 33, 3, scale(k, 0.7f)), p.rod(22, 24, 23, 33, 3, scale(k, 0.7f));
        p.poly({{9, 12}, {27, 12}, {24, 25}, {12, 25}}, k);
        p.poly({{10, 14}, {1, 4}, {4, 16}}, colour{30, 4, 4}), p.poly({{26, 14}, {35, 4}, {32, 16}}, colour{30, 4, 4});
        p.ball(18, 8, 4, 4, k, 0.6f);
        p.poly({{15, 6}, {13, 0}, {17, 5}}, colour{60, 56, 44}), p.poly({{21, 6}, {23, 0}, {19, 5}}, colour{60, 56, 44});
        p.dot(16.5f, 8, colour{63, 63, 0}), p.dot(19.5f, 8, colour{63, 63, 0});
        break;
    }
    case 9: {  // hydra
        colour k{12, 30, 34};
        p.ball(18, 27, 10, 6, k, 0.6f);
        for (int h = 0; h < 3; ++h) {
            // Heads stand at columns 8, 18 and 28, the middle one higher at row 5 against row 9.
            // The necks start only 4 apart, so they spread from the body.
            float hx = 8 + float(h) * 10, hy = 8 + (h == 1 ? -3.f : 1.f);
            p.rod(18 + float(h - 1) * 4, 24, hx, hy, 3, k);
            p.ball(hx, hy, 3, 2.4f, k, 0.6f);
            p.dot(hx - 1, hy - 0.5f, colour{63, 50, 0});
        }
        break;
    }
    case 10: {  // wraith
        colour k{16, 14, 24};
        p.poly({{18, 3}, {28, 33}, {8, 33}}, k);
        p.ball(18, 10, 5, 5.5f, scale(k, 0.8f), 0.4f);
        p.dot(16, 10, colour{40, 63, 40}), p.dot(20, 10, colour{40, 63, 40});
        p.rod(26, 30, 31, 4, 1.2f, colour{30, 28, 26});
        p.poly({{31, 4}, {22, 2}, {30, 7}}, colour{50, 52, 56});
        break;
    }
    case 11: {  // basilisk
        colour k{36, 40, 14};
        p.ball(16, 26, 12, 5, k, 0.6f);
        p.rod(6, 24, 6, 14, 4, k);
        p.ball(7, 12, 4, 3, k, 0.6f);
        p.poly({{5, 9}, {9, 5}, {11, 10}}, colour{50, 10, 6});
        p.dot(6, 11, colour{63, 63, 20});
        p.rod(27, 27, 35, 31, 2.5f, k);
        for (int l = 0; l < 3; ++l) p.rod(10 + float(l) * 8, 29, 9 + float(l) * 8, 33, 2, scale(k, 0.7f));
        break;
    }
    case 12: {  // salamander
        colour k{60, 30, 4};
        p.ball(18, 24, 9, 4, k, 0.6f);
        p.ball(8, 22, 4, 3, k, 0.6f);
        p.rod(26, 25, 34, 18, 2.5f, k);
        for (int l = 0; l < 2; ++l) {
            p.rod(13 + float(l) * 10, 26, 11 + float(l) * 10, 31, 1.8f, scale(k, 0.7f));
            p.rod(13 + float(l) * 10, 26, 15 + float(l) * 10, 31, 1.8f, scale(k, 0.7f));
        }
        for (int s = 0; s < 4; ++s) p.ball(12 + float(s) * 4, 20, 1.2f, 1.4f, colour{63, 56, 10}, 0.3f);
        p.dot(7, 21, colour{2, 2, 2});
        break;
    }
    // Takes number 13, the last one figuresprites asks for, and any number without a case of its
    // own.
    default: {  // fungus giant
        colour stem{46, 42, 34}, cap{50, 18, 40};
        p.rod(14, 22, 13, 33, 3, stem), p.rod(22, 22, 23, 33, 3, stem);
        p.rod(18, 10, 18, 26, 8, stem);
        p.rod(12, 16, 5, 24, 2.5f, stem), p.rod(24, 16, 31, 24, 2.5f, stem);
        p.ball(18, 8, 12, 6, cap, 0.6f);
        for (int s = 0; s < 5; ++s) p.ball(10 + float(s) * 4, 6 + float(s % 2), 1.2f, 1, colour{60, 58, 50}, 0.2f);
        p.dot(16, 14, colour{4, 4, 4}), p.dot(20, 14, colour{4, 4, 4});
        break;
    }
    }
    outline(p.c, ink);
    // Creatures are cut tight, with no axis, so their frames need not be even about the cell's
    // middle.
    return cut(p.c);
}

// ------------------------------------------------------------------ mounts

frame mountframe(int m) {  // items 63-66
    // m is the item number less 63. Numbers without a case of their own draw the spider.
    pen p;
    colour ink{3, 3, 3};
    switch (m) {
    case 0: {  // giant rat, centred
        colour k{30, 24, 20};
        p.ball(18, 28, 9, 4.5f, k, 0.6f);
        p.ball(8, 27, 3.5f, 3, k, 0.6f);
        p.ball(7, 24, 1.4f, 1.6f, colour{44, 30, 30});
        p.dot(6, 27, colour{2, 2, 2});
        p.rod(27, 29, 35, 31, 1, colour{44, 30, 30});
        p.rod(12, 31, 12, 34, 1.6f, k), p.rod(24, 31, 24, 34, 1.6f, k);
        break;
    }
    case 1: {  // cave lizard, centred
        colour k{20, 36, 24};
        p.ball(18, 28, 11, 4, k, 0.6f);
        p.ball(5, 26, 3.5f, 2.5f, k, 0.6f);
        p.dot(4, 25, colour{63, 50, 0});
        for (int l = 0; l < 2; ++l) p.rod(11 + float(l) * 14, 30, 9 + float(l) * 14, 34, 2, scale(k, 0.7f));
        p.rod(29, 28, 35, 24, 2, k);
        break;
    }
    case 2: {  // great beetle, its bulk to the right
        colour k{14, 18, 34};
        p.ball(27, 26, 9, 6, k, 0.7f);
        p.line(27, 20.5f, 27, 31.5f, 0.8f, scale(k, 0.5f));
        p.ball(17, 27, 3.5f, 3.2f, scale(k, 0.8f), 0.6f);
        p.poly({{15, 26}, {12, 20}, {16, 24}}, colour{40, 40, 50});
        for (int l = 0; l < 3; ++l) p.line(22 + float(l) * 5, 30, 20 + float(l) * 5, 34, 1.2f, colour{8, 8, 14});
        break;
    }
    default: {  // riding spider, its bulk to the left
        colour k{26, 16, 10};
        for (int l = 0; l < 4; ++l) {
            float y = 26 + float(l);
            // The feet spread with each pair; the last left foot ends at column -1, within the
            // pen's margin.
            p.line(13, y, 2 - float(l), y + 6, 1, k), p.line(13, y, 25 + float(l), y + 6, 1, k);
        }
        p.ball(13, 27, 7, 4.5f, k, 0.6f);
        p.ball(6, 27, 3, 2.6f, scale(k, 1.3f), 0.6f);
        p.dot(5, 26, colour{63, 10, 10});
        break;
    }
    }
    outline(p.c, ink);
    // Mirrored mounts are placed back by fixed shifts: 65 is cut about 7.5
    // pixels right of the figure's middle, 66 about 5 pixels left of it.
    float axis = m == 2 ? 25.5f : m == 3 ? 13.f : 18.f;
    // cut rounds the axis to a whole column, so 25.5 becomes 26 and the beetle's frame is even
    // about that column. If an axis changes here, the fixed shifts for mirrored mounts no longer
    // fit.
    return cut(p.c, axis);
}

// ----------------------------------------------------------------- weapons

enum kind {
    // The last entry, crew, is no hand weapon: it marks the items that drawcrew paints as whole
    // machines.
    club, dagger, sword, spear, axe, mace, sling, bow, longsword, greataxe, halberd, flail, morningstar, hammer,
    crossbow, pike, greatsword, trident, scimitar, lance, glaive, maul, pistol, musket, blunderbuss, rifle, bayonet,
    bomb, rocketstaff, flamer, gatling, staff, pick, drill, crew
};

struct weapon {
    kind k;
    int era;  // 0 bronze, 1 iron, 2 the age of powder and mithril
    // Which machine to draw. It has a meaning only when k is crew; weaponof computes it for other
    // weapons too, where the number is to be ignored.
    int crewkind = 0;
};

// Items 8-62.
weapon weaponof(int item) {
    // The three tables follow one another without gaps: 15 entries for items 8-22, 20 for 23-42
    // and 20 for 43-62. Item 28 is thus era1[5], the greatsword. An entry put in the middle would
    // shift all the items after it.
    static const kind era0[15] = {club, dagger, sword, spear, axe, mace, sling, bow, longsword, greataxe, halberd,
                                  crew, staff, crew, pick};
    static const kind era1[20] = {flail, morningstar, hammer, crossbow, pike, greatsword, trident, scimitar, bow,
                                  crossbow, lance, glaive, maul, crossbow, crew, crew, crew, crew, crew, drill};
    static const kind era2[20] = {pistol, musket, blunderbuss, rifle, bayonet, bomb, rocketstaff, flamer, gatling,
                                  blunderbuss, rifle, sword, lance, pistol, crew, crew, crew, crew, crew, drill};
    // The crews here are items 19 and 21, machines 0 and 1. The next table's are items 37-41,
    // machines 2 to 6, and the last one's items 57-61, machines 7 to 11. The sums below rely on
    // the crews standing at those places in the tables.
    if (item <= 22) return {era0[item - 8], 0, item == 19 ? 0 : 1};
    if (item <= 42) return {era1[item - 23], 1, item - 37 + 2};
    return {era2[item - 43], 2, item - 57 + 7};
}

const colour metalof[3] = {{50, 32, 10}, {40, 42, 46}, {42, 54, 62}};
const colour woodk{32, 20, 9}, darkwood{22, 13, 6}, ironblack{14, 14, 16};

// The weapon in its own canvas, gripped at (gx, gy) in cell coordinates,
// leaning up and to the right.
constexpr float gx = 18, gy = 22;

// Weapons fall in two groups. Those drawn with at, shaft, blade, guard and head are laid out along
// a slanting line through the grip; the others, mostly bows and guns, are given in cell
// coordinates relative to the grip.
void drawweapon(pen& p, weapon w) {
    colour m = metalof[w.era];
    colour edge = add(m, 14);
    // A unit vector 60 degrees above the level, up and to the right; rows grow downward, hence the
    // minus. The vector across it is at a right angle and points right and down.
    float dx = 0.5f, dy = -0.866f;  // along the weapon
    float nx = 0.866f, ny = 0.5f;   // across it
    // t counts pixels from the grip toward the tip, s pixels across. A sword's tip, at(15, 0),
    // comes to (25.5, 9.0). A negative t lies behind the hand.
    auto at = [&](float t, float s) { return std::pair<float, float>{gx + dx * t + nx * s, gy + dy * t + ny * s}; };
    auto shaft = [&](float t0, float t1, float wdt, colour k) {
        auto a = at(t0, 0), b = at(t1, 0);
        p.rod(a.first, a.second, b.first, b.second, wdt, k);
    };
    auto blade = [&](float t0, float t1, float half, bool curved = false) {
        // The tip is c, on the centre line, and d is a shoulder 2 short of it, on one side only. A
        // curved blade pushes d out to 1.6 times the half width, so it bellies to that side. The
        // points are passed as a, b, d, c to go round the outline without crossing.
        auto a = at(t0, -half), b = at(t0, half), c = at(t1, 0), d = at(t1 - 2, curved ? half * 1.6f : half * 0.6f);
        p.poly({a, b, d, c}, m);
        auto e = at(t0, -half * 0.2f), f = at(t1 - 1, -half * 0.1f);
        p.line(e.first, e.second, f.first, f.second, 0.8f, edge);
    };
    auto guard = [&](float t, float half) {
        auto a = at(t, -half), b = at(t, half);
        p.rod(a.first, a.second, b.first, b.second, 1.6f, scale(m, 0.8f));
    };
    auto head = [&](float t, float r, colour k) {
        auto a = at(t, 0);
        p.ball(a.first, a.second, r, r, k, 0.6f);
    };
    switch (w.k) {
    // In each case the parts are listed from back to front: the shaft first, then the guard, blade
    // or head that covers its end.
    case club: shaft(-3, 14, 3, woodk), head(13, 2.6f, woodk); break;
    case dagger: shaft(-2, 2, 1.6f, darkwood), guard(2, 2), blade(2, 9, 1.3f); break;
    case sword: shaft(-3, 2, 1.6f, darkwood), guard(2, 3), blade(2, 15, 1.6f); break;
    case longsword: shaft(-4, 2, 1.6f, darkwood), guard(2, 3.5f), blade(2, 19, 1.8f); break;
    case greatsword: shaft(-5, 2, 2, darkwood), guard(2, 4.5f), blade(2, 22, 2.4f); break;
    case scimitar: shaft(-3, 2, 1.6f, darkwood), guard(2, 3), blade(2, 16, 1.8f, true); break;
    case spear: case pike: case lance: {
        // The shaft's length is the main difference between the three. The blade starts 1 before
        // its end so that no gap shows, and reaches 5 beyond it.
        float len = w.k == spear ? 18 : w.k == pike ? 24 : 22;
        shaft(-8, len, w.k == lance ? 2.4f : 1.5f, woodk);
        blade(len - 1, len + 5, 1.8f);
        if (w.k == lance) guard(4, 3);
        break;
    }
    case trident: {
        shaft(-8, 19, 1.5f, woodk);
        guard(18, 3);
        for (int s = -1; s <= 1; ++s) {
            auto a = at(18, float(s) * 2.8f), b = at(24, float(s) * 2.8f);
            p.line(a.first, a.second, b.first, b.second, 1.1f, m);
        }
        break;
    }
    case axe: case greataxe: {
        float len = w.k == axe ? 14 : 19, r = w.k == axe ? 4.5f : 6.5f;
        shaft(-4, len, 1.8f, woodk);
        p.poly({at(len - 4, 0), at(len - 6, r), at(len + 1, r + 1), at(len, 0)}, m);
        // The second blade is the first with the sign of s turned.
        if (w.k == greataxe) p.poly({at(len - 4, 0), at(len - 6, -r), at(len + 1, -r - 1), at(len, 0)}, m);
        auto e0 = at(len - 6, r), e1 = at(len + 1, r + 1);
        p.line(e0.first, e0.second, e1.first, e1.second, 1, edge);
        break;
    }
    case halberd: case glaive: {
        shaft(-8, 22, 1.5f, woodk);
        // The side blade sits between 14 and 21 along the shaft, leaving the end free for the
        // point, which the glaive has curved.
        p.poly({at(14, 0), at(16, 4.5f), at(21, 4), at(19, 0)}, m);
        blade(21, 26, 1.4f, w.k == glaive);
        break;
    }
    case mace: shaft(-3, 12, 1.8f, woodk), head(13, 3.2f, m); break;
    case morningstar: {
        shaft(-3, 12, 1.8f, woodk), head(13, 3.2f, m);
        // Eight spikes at 45 degree steps run 5 from the centre of a head of radius 3.2, so 1.8 of
        // each sticks out.
        for (int s = 0; s < 8; ++s) {
            auto c = at(13, 0);
            float a = float(s) * pi / 4;
            p.line(c.first, c.second, c.first + std::cos(a) * 5, c.second + std::sin(a) * 5, 0.8f, edge);
        }
        break;
    }
    case flail: {
        shaft(-3, 9, 1.8f, woodk);
        auto a = at(9, 0);
        // The chain leaves the end of the shaft in cell directions and not along the weapon, so
        // the ball hangs to the side.
        p.line(a.first, a.second, a.first + 6, a.second - 2, 0.8f, scale(m, 0.8f));
        p.ball(a.first + 7, a.second - 2, 2.8f, 2.8f, m, 0.6f);
        break;
    }
    case hammer: case maul: {
        float len = w.k == hammer ? 13 : 18, r = w.k == hammer ? 3.f : 4.5f;
        shaft(-4, len, 1.8f, woodk);
        auto a = at(len, -r), b = at(len, r);
        // The head is a rod laid across the shaft, from -r to r.
        p.rod(a.first, a.second, b.first, b.second, w.k == hammer ? 4.f : 6.f, m);
        break;
    }
    case sling: {
        p.line(gx, gy, gx + 4, gy - 10, 0.8f, colour{36, 28, 16});
        p.line(gx, gy, gx + 7, gy - 8, 0.8f, colour{36, 28, 16});
        p.ball(gx + 6, gy - 10, 2, 2, colour{34, 32, 30});
        break;
    }
    case bow: {
        // Held upright at the side, string toward the body.
        for (int s = 0; s <= 16; ++s) {
            // t goes from -1 at the top to 1 at the bottom. The stave passes through (22, 8),
            // (25.5, 20) and (22, 32), and the string below joins the same top and bottom rows, so
            // the two must be changed together.
            float t = float(s) / 16 * 2 - 1;
            p.dot(gx + 4 + 3.5f * (1 - t * t), gy + t * 12 - 2, woodk);
            p.dot(gx + 5 + 3.5f * (1 - t * t), gy + t * 12 - 2, w.era ? darkwood : woodk);
        }
        p.line(gx + 4.5f, gy - 14, gx + 4.5f, gy + 10, 0.5f, colour{50, 48, 40});
        p.line(gx - 2, gy - 2, gx + 9, gy - 2, 0.8f, colour{44, 40, 30});  // the arrow
        p.poly({{gx + 9, gy - 3.5f}, {gx + 12, gy - 2}, {gx + 9, gy - 0.5f}}, m);
        break;
    }
    case crossbow: {
        p.rod(gx - 3, gy + 2, gx + 8, gy - 8, 2.4f, woodk);
        p.rod(gx + 1, gy - 9, gx + 10, gy - 1, 1.6f, m);
        p.line(gx + 1, gy - 9, gx + 10, gy - 1, 0.5f, colour{50, 48, 40});
        break;
    }
    case pistol: {
        p.rod(gx - 1, gy + 2, gx, gy - 3, 2.6f, woodk);
        p.rod(gx, gy - 3, gx + 7, gy - 8, 2, ironblack);
        break;
    }
    case musket: case rifle: case bayonet: {
        p.rod(gx - 5, gy + 5, gx + 2, gy - 4, 3, woodk);
        // The three long guns share stock and barrel. The muzzle is at (29, 5), where the
        // bayonet's line begins.
        p.rod(gx + 1, gy - 3, gx + 11, gy - 17, 1.6f, w.k == musket ? colour{30, 28, 26} : ironblack);
        if (w.k == bayonet) p.line(gx + 11, gy - 17, gx + 13, gy - 21, 1, edge);
        if (w.k == rifle) p.rod(gx + 3, gy - 8, gx + 6, gy - 11, 2.4f, colour{10, 10, 12});  // the sight
        break;
    }
    case blunderbuss: {
        p.rod(gx - 4, gy + 4, gx + 2, gy - 4, 3, woodk);
        p.rod(gx + 1, gy - 3, gx + 9, gy - 13, 2.2f, colour{40, 30, 12});
        p.ball(gx + 9.5f, gy - 14, 2.4f, 2.4f, colour{48, 36, 14}, 0.5f);
        break;
    }
    case bomb: {
        p.ball(gx + 2, gy - 2, 4, 4, colour{10, 10, 12}, 0.6f);
        p.line(gx + 4, gy - 6, gx + 6, gy - 9, 0.8f, colour{40, 32, 20});
        p.dot(gx + 6, gy - 10, colour{63, 60, 20});
        break;
    }
    case rocketstaff: {
        shaft(-6, 16, 1.6f, woodk);
        auto a = at(16, 0), b = at(24, 0);
        p.rod(a.first, a.second, b.first, b.second, 3.4f, colour{50, 10, 6});
        p.poly({at(24, -2), at(27, 0), at(24, 2)}, m);
        break;
    }
    case flamer: {
        p.rod(gx - 3, gy + 3, gx + 7, gy - 9, 3.4f, colour{40, 30, 12});
        p.ball(gx + 9, gy - 12, 2.6f, 2.6f, colour{63, 40, 4}, 0.2f);
        p.ball(gx + 11, gy - 15, 2, 2, colour{63, 60, 20}, 0.2f);
        break;
    }
    case gatling: {
        for (int s = -1; s <= 1; ++s) p.rod(gx + float(s), gy - 2 + float(s) * 0.6f, gx + 11 + float(s), gy - 14 + float(s) * 0.6f, 1.2f, ironblack);
        p.ball(gx + 1, gy - 1, 3, 3, colour{30, 30, 34}, 0.6f);
        break;
    }
    case staff: shaft(-10, 18, 1.6f, woodk), head(18.5f, 2.2f, colour{30, 50, 63}); break;
    case pick: {
        shaft(-4, 13, 1.8f, woodk);
        // The last point lies just behind the front edge, which makes the head a thin crescent
        // instead of a solid wedge.
        p.poly({at(12, -6), at(14, -1), at(14, 1), at(12, 6), at(13.5f, 0)}, m);
        break;
    }
    case drill: {
        shaft(-4, 6, 3, colour{30, 30, 34});
        p.poly({at(6, -3), at(6, 3), at(16, 0)}, m);
        for (int s = 0; s < 3; ++s) {
            // The thread's half width falls by 0.7 a turn (2.5, 1.8, 1.1) to keep pace with the
            // narrowing cone.
            auto a = at(7 + float(s) * 3, -2.5f + float(s) * 0.7f), b = at(8.5f + float(s) * 3, 2.5f - float(s) * 0.7f);
            p.line(a.first, a.second, b.first, b.second, 0.8f, edge);
        }
        break;
    }
    // Nothing to draw: weaponsprites sends these to drawcrew.
    case crew: break;
    }
}

// A small crewman beside the machines that crews serve.
void crewman(pen& p, float x, float y) {
    // y is the hip's row and not the feet: the legs end 2 below it, so a man at y = 30 stands on
    // row 32.
    p.rod(x - 1, y - 3, x - 1, y + 2, 1.3f, colour{20, 16, 12});
    p.rod(x + 1, y - 3, x + 1, y + 2, 1.3f, colour{20, 16, 12});
    p.ball(x, y - 6, 2.2f, 3, colour{34, 30, 24});
    p.ball(x, y - 10.5f, 1.8f, 1.8f, colour{48, 36, 28});
}

// Siege engines and guns drawn as whole units (their crews included).
void drawcrew(pen& p, int ck) {
    // Machines 0 to 4 take the first metal, 5 and 6 the second, 7 to 11 the third. The minimum is
    // needed for 10 and 11, whose sum is 3, past the end of the table.
    colour m = metalof[std::min(2, ck / 5 + (ck >= 7 ? 1 : 0))];
    auto wheel = [&](float x, float y, float r) {
        p.ball(x, y, r, r, darkwood, 0.4f);
        p.ball(x, y, r * 0.35f, r * 0.35f, m, 0.4f);
    };
    // The coordinates are those of the cell, not of the grip, because a machine stands by itself.
    // Crew and wheels come late in the cases so that they lie in front of the frame.
    switch (ck) {
    case 0:  // catapult
        p.rod(6, 28, 28, 28, 3, woodk);
        p.rod(10, 28, 14, 20, 2, woodk), p.rod(24, 28, 20, 20, 2, woodk);
        p.rod(17, 26, 29, 9, 1.8f, woodk);
        p.ball(29, 8, 2.6f, 2.2f, darkwood);
        wheel(9, 31, 2.5f), wheel(25, 31, 2.5f);
        crewman(p, 4, 30);
        break;
    case 1:  // ballista
        p.rod(8, 24, 28, 18, 3, woodk);
        p.rod(20, 12, 24, 28, 1.6f, m);
        // Both halves of the string run from the ends of the bow above to one point, (14, 22),
        // where it is drawn back.
        p.line(20, 12, 14, 22, 0.5f, colour{50, 48, 40}), p.line(24, 28, 14, 22, 0.5f, colour{50, 48, 40});
        p.rod(12, 25, 10, 32, 2, woodk), p.rod(24, 20, 26, 32, 2, woodk);
        crewman(p, 5, 31);
        break;
    case 2:  // trebuchet
        p.rod(12, 32, 18, 6, 2, woodk), p.rod(24, 32, 18, 6, 2, woodk);
        p.rod(6, 14, 32, 4, 1.8f, woodk);
        p.rod(8, 14, 8, 22, 4, colour{30, 28, 26});
        p.rod(6, 32, 30, 32, 2.5f, woodk);
        crewman(p, 30, 31);
        break;
    case 3:  // ram
        p.poly({{4, 32}, {8, 14}, {28, 14}, {32, 32}}, woodk);
        p.poly({{6, 16}, {18, 8}, {30, 16}}, colour{36, 26, 14});
        // The ram's beam starts at column 0, ahead of the shed's wall, and is painted after it so
        // that it stays visible.
        p.rod(0, 24, 10, 24, 4, m);
        wheel(10, 32, 3), wheel(26, 32, 3);
        break;
    case 4:  // bombard
        p.rod(8, 28, 28, 18, 7, colour{26, 26, 28});
        p.ball(29, 17, 3.6f, 3.6f, colour{10, 10, 12}, 0.3f);
        p.rod(6, 30, 26, 30, 3, woodk);
        crewman(p, 4, 30);
        break;
    case 5:  // war wagon
        p.poly({{3, 30}, {5, 14}, {31, 14}, {33, 30}}, woodk);
        for (int s = 0; s < 4; ++s) p.rod(7 + float(s) * 7, 14, 7 + float(s) * 7, 10, 2.2f, colour{36, 26, 14});
        p.line(4, 22, 32, 22, 1, m);
        wheel(9, 32, 3.5f), wheel(27, 32, 3.5f);
        break;
    case 6:  // fire cart
        p.rod(6, 28, 22, 28, 5, woodk);
        p.ball(14, 22, 6, 5, colour{40, 30, 12}, 0.6f);
        p.rod(19, 19, 30, 10, 2, colour{30, 30, 34});
        p.ball(32, 8, 2.6f, 2.6f, colour{63, 40, 4}, 0.2f);
        wheel(8, 32, 2.8f), wheel(20, 32, 2.8f);
        crewman(p, 28, 31);
        break;
    case 7:  // cannon
        p.rod(6, 25, 28, 16, 5, ironblack);
        p.ball(29, 15.5f, 2.8f, 2.8f, colour{4, 4, 4}, 0.2f);
        wheel(13, 28, 5);
        crewman(p, 4, 31);
        break;
    case 8:  // mortar
        p.rod(10, 28, 20, 14, 8, ironblack);
        // A dark ellipse over the end of the barrel makes it look open; the cannon does the same
        // with a ball.
        p.ellipse(20.5f, 13.5f, 3.5f, 2, colour{3, 3, 3});
        p.rod(6, 30, 24, 30, 3, woodk);
        crewman(p, 28, 31);
        break;
    case 9:  // steam tank
        p.poly({{3, 26}, {7, 14}, {29, 14}, {33, 26}}, m);
        p.rod(18, 14, 18, 5, 3, colour{20, 20, 22});
        p.ball(19, 3, 2.6f, 2, colour{44, 44, 46}, 0.2f);
        // One thick dark rod forms the track, and the rollers are painted on it.
        p.rod(4, 30, 32, 30, 6, colour{12, 12, 14});
        for (int s = 0; s < 5; ++s) p.ball(6 + float(s) * 6, 30, 1.8f, 1.8f, colour{30, 30, 32});
        p.rod(29, 19, 35, 17, 2, ironblack);
        break;
    case 10:  // rocket battery
        p.rod(6, 30, 28, 30, 3, woodk);
        p.poly({{8, 28}, {26, 14}, {28, 17}, {11, 30}}, woodk);
        // Each rocket lies 4 columns right of the last and 3 rows higher, following the slope of
        // the rack.
        for (int s = 0; s < 3; ++s) p.rod(12 + float(s) * 4, 22 - float(s) * 3, 19 + float(s) * 4, 16 - float(s) * 3, 2.2f, colour{50, 10, 6});
        crewman(p, 31, 31);
        break;
    default:  // gun carriage
        p.rod(4, 26, 32, 26, 3, woodk);
        p.rod(14, 24, 32, 14, 3, ironblack);
        for (int s = 0; s < 2; ++s) wheel(9 + float(s) * 16, 30, 4);
        crewman(p, 4, 24);
        break;
    }
}

}  // namespace

// A race number outside the table gets race 0's axis, so callers may pass one without reading past
// the end of looks.
int raceaxis(int race) { return int(looks[race >= 0 && race < races ? race : 0].axis); }

namespace {

// Dialogs draw a body, a machine or its badge with its first row 4 above the picture's
// top: four clear rows over it keep every painted row in the picture, and
// the offset moved up by as much keeps the map's figures where they were.
frame padtop(frame f) {
    // Index 0 is a clear pixel and the pixels are stored row by row, so four rows are four times
    // the width. The height and y must change with them: an old row r becomes r + 4 at a place 4
    // higher, which is the same row of the cell.
    f.px.insert(f.px.begin(), std::size_t(f.w) * 4, 0);
    f.h += 4;
    f.y -= 4;
    return f;
}

}  // namespace

// Each race takes 15 frames, the plain body and then 14 armours, so armour a of race r is at r *
// 15 + 1 + a, the sum used by the victory picture. With the eight races in looks, the creatures
// follow from 120 and the mounts from 134.
std::vector<frame> figuresprites() {
    std::vector<frame> out;
    for (int r = 0; r < races; ++r) {
        out.push_back(padtop(bodyframe(r, -1)));
        for (int a = 0; a < 14; ++a) out.push_back(padtop(bodyframe(r, a)));
    }
    for (int n = 0; n < 14; ++n) out.push_back(padtop(creatureframe(n)));
    // Mounts go in without the four clear rows given to the bodies and creatures.
    for (int m = 0; m < 4; ++m) out.push_back(mountframe(m));
    return out;
}

// Frame i belongs to item i + 8, and offsets[race][i] tells where to draw it on that race's body.
// The frames are made once and shared; only the offsets differ between races.
weaponset weaponsprites() {
    weaponset ws;
    std::vector<bool> iscrew;
    for (int item = 8; item <= 62; ++item) {
        weapon w = weaponof(item);
        pen p;
        if (w.k == crew) {
            drawcrew(p, w.crewkind);
            outline(p.c, colour{3, 3, 3});
            // A machine has no grip, so it is cut tight.
            ws.frames.push_back(cut(p.c));
        } else {
            drawweapon(p, w);
            outline(p.c, colour{3, 3, 3});
            // Cut about the grip, so that a mirrored weapon keeps its grip in the same place.
            ws.frames.push_back(cut(p.c, gx));
        }
        iscrew.push_back(w.k == crew);
    }
    for (int r = 0; r < races; ++r) {
        frameparts f = partsof(r);
        // Must give the same hands as drawhumanoid, the troll's 3 included. The shift from the
        // grip at (18, 22) is rounded to whole pixels: the nama's hands at row 24.6 move a weapon
        // down 3, and the advar's axis of 10 moves it 8 to the left.
        float handx = looks[r].axis, handy = f.handy + (r == 0 ? 3 : 0);
        std::vector<offset2> o;
        for (size_t i = 0; i < ws.frames.size(); ++i) {
            const frame& fr = ws.frames[i];
            if (iscrew[i]) {  // crews stand alone in the cell, wherever the race's hands are
                o.push_back({fr.x, fr.y});
                continue;
            }
            // The frame was cut with the grip at (gx, gy): move the grip to the hands.
            o.push_back({fr.x + int(std::lround(handx - gx)), fr.y + int(std::lround(handy - gy))});
        }
        ws.offsets.push_back(o);
    }
    return ws;
}

// Six tiers for each race, so tier t of race r is frame r * 6 + t. Only robe, hat, staff and orb
// are painted, not a face or body, and they are placed by the race's own joints so that they fit
// over its figure.
std::vector<frame> wizardsprites() {
    static const colour orbs[6] = {{30, 30, 30}, {20, 56, 20}, {16, 34, 63}, {44, 16, 60}, {63, 50, 10}, {63, 63, 58}};
    std::vector<frame> out;
    for (int r = 0; r < races; ++r) {
        const look& L = looks[r];
        frameparts f = partsof(r);
        for (int t = 0; t < 6; ++t) {
            pen p;
            colour robe = mix(colour{12, 10, 30}, scale(racecolour(r), 0.5f), 0.35f);
            float ax = L.axis;
            // A robe over the body, trimmed by the tier.
            p.poly({{ax - L.shoulder * 0.9f, f.shouldery}, {ax + L.shoulder * 0.9f, f.shouldery}, {ax + L.hip + 3, 33}, {ax - L.hip - 3, 33}}, robe);
            p.line(ax, f.shouldery + 1, ax, 32.5f, 1, orbs[t]);
            // The hat.
            float hx = f.headx, top = f.heady - L.headr;
            // The hat grows half a row taller with each tier, from 7 rows above the top of the
            // head to 9.5.
            p.poly({{hx - L.headr - 2, top + 1.5f}, {hx + L.headr + 2, top + 1.5f}, {hx + 1, top - 7 - float(t) * 0.5f}}, robe);
            // One star for each tier above 0, in three columns in turn, each 1.2 rows above the
            // last.
            for (int s = 0; s < t; ++s) p.dot(hx - 2 + float(s % 3) * 1.5f, top - 1 - float(s) * 1.2f, colour{63, 60, 30});
            // The staff at the side, its orb growing with the tier.
            float sx = ax - L.shoulder - 2;
            p.rod(sx, 33, sx, top - 1, 1.5f, woodk);
            float orb = 1.8f + float(t) * 0.45f;
            // The centre rises with the radius, so an orb of 1.8 and one of 4.05 both rest at top
            // - 2, just above the staff.
            p.ball(sx, top - 2 - orb, orb, orb, orbs[t], 0.35f);
            if (t >= 4)
                for (int s = 0; s < 4; ++s) {
                    // The two highest tiers get four sparks, a quarter turn apart and 2 beyond the
                    // orb. The added 0.4 turns them off the level and upright lines.
                    float a = float(s) * pi / 2 + 0.4f;
                    p.dot(sx + std::cos(a) * (orb + 2), top - 2 - orb + std::sin(a) * (orb + 2), orbs[t]);
                }
            outline(p.c, inkof(r));
            out.push_back(cut(p.c));
        }
    }
    return out;
}

// Three hulls for each of ten directions, so hull k facing d is frame d * 3 + k.
std::vector<frame> enginesprites() {
    // The digging machines: a boiler on tracks with its cutting arm out
    // toward the direction it digs.
    static const colour hull[3] = {{46, 30, 10}, {32, 33, 37}, {34, 46, 56}};
    // Directions 0 to 7 are the keypad digits 1 2 3 4 6 7 8 9; 8 is down and 9 is up. For those
    // two the arm's end is set separately below, and the sign of diry serves to choose between the
    // front, with its window, and the back.
    static const float dirx[10] = {-1, 0, 1, -1, 1, -1, 0, 1, 0, 0};
    static const float diry[10] = {1, 1, 1, 0, 0, -1, -1, -1, 0.6f, -0.6f};
    std::vector<frame> out;
    for (int d = 0; d < 10; ++d)
        for (int k = 0; k < 3; ++k) {
            pen p;
            colour h = hull[k];
            bool side = dirx[d] != 0;
            float face = dirx[d] < 0 ? -1.f : 1.f;
            // Tracks.
            p.rod(6, 29, 30, 29, 6, colour{12, 12, 13});
            for (int s = 0; s < 5; ++s) p.ball(8 + float(s) * 5, 29, 1.8f, 1.8f, colour{28, 28, 30}, 0.4f);
            // The body.
            if (side) {
                p.poly({{7, 26}, {9, 16}, {27, 16}, {29, 26}}, h);
                // Boiler and chimney sit on the side away from the digging, leaving room for the
                // arm.
                p.ball(18 - face * 4, 15, 5, 4, scale(h, 0.9f), 0.6f);  // the boiler
                p.rod(18 - face * 6, 12, 18 - face * 6, 4, 2.4f, colour{16, 16, 18});
            } else {
                p.poly({{9, 26}, {10, 13}, {26, 13}, {27, 26}}, h);
                p.rod(18, 13, 18, 4, 2.6f, colour{16, 16, 18});
                if (diry[d] > 0) {  // facing the viewer: its lit cab window
                    p.poly({{13, 17}, {23, 17}, {22, 21}, {14, 21}}, colour{60, 50, 20});
                }
            }
            p.ball(18 + (side ? -face * 6 : 0), 2.5f, 2.2f, 1.8f, colour{44, 44, 46}, 0.2f);  // steam
            for (int s = 0; s < 3; ++s) p.dot(10 + float(s) * 6, 22, add(h, 14));  // rivets
            // The cutting arm.
            float ex = 18 + dirx[d] * 14, ey = 20 + diry[d] * 11;
            // Down has its own end point, 2 rows lower than direction 1, which faces the viewer
            // and would otherwise look much the same.
            if (d == 8) ex = 18, ey = 33;   // down: the cutter under the machine
            if (d == 9) ex = 18, ey = 9;    // up: the cutter raised
            p.rod(18, 20, ex, ey, 2.6f, scale(h, 0.7f));
            p.ball(ex, ey, 3, 3, add(h, 10), 0.6f);
            outline(p.c, colour{3, 3, 3});
            out.push_back(padtop(cut(p.c)));
        }
    return out;
}

std::vector<frame> smallsprites() {
    // A small shield in the side's colour at the cell's upper left; frame 0
    // is a spare white one.
    std::vector<frame> out;
    for (int i = 0; i < smallframes; ++i) {
        // Frame i shows side i - 1; frame 0 takes colour 8.
        int side = i == 0 ? 8 : i - 1;
        pen p;
        colour k = racecolour(side);
        p.poly({{1, 1}, {8, 1}, {8, 5}, {4.5f, 9}, {1, 5}}, k);
        // Side 3 gets a stronger highlight here and a light rim below, for the same reason as in
        // inkof.
        p.line(2, 2, 7, 2, 0.8f, add(k, side == 3 ? 20.f : 10.f));
        outline(p.c, side == 3 ? colour{50, 50, 54} : colour{3, 3, 3});
        out.push_back(padtop(cut(p.c)));  // drawn with the machines in dialogs
    }
    return out;
}

}  // namespace art
