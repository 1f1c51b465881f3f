/*
 * Paints the two start-up logos in code and writes each as a set of indexed pictures. FreeType
 * text is first turned into coverage maps; each picture is then built back to front on a float
 * surface, from noisy background and glow to lantern or crystal and then lettering. A palette is
 * cut only from finished pictures, and the pixels are matched to it afterwards, so that order must
 * hold. The animated logo keeps all its frames in memory because they share one palette.
 */
#include "logos.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>

#include "fonts.h"
#include "paint.h"
#include "palettemaker.h"

namespace forge {

namespace {

constexpr float pi = 3.14159265f;

// Anti-aliased coverage of a line of text (0..1 per pixel), for the large
// lettering of the logos. Empty when the font cannot be read.
struct coverage {
    int w = 0, h = 0;
    std::vector<float> a;
    // Outside the map this reads 0, so letter can probe neighbours and shadow offsets past the
    // edges, and an empty map simply draws nothing.
    float at(int x, int y) const {
        return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : a[size_t(y) * size_t(w) + size_t(x)];
    }
};

// Runs over the text twice, to measure and then to render, because the map must be sized before
// glyphs can be drawn. A failure before that returns c with width and height 0. The guards are
// destroyed in reverse order, so the face is released before its library.
coverage lettering(const std::filesystem::path& ttf, int ppem, const char* text, int tracking) {
    coverage c;
    FT_Library lib = nullptr;
    if (ttf.empty() || FT_Init_FreeType(&lib)) return c;
    std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> libguard(lib, FT_Done_FreeType);
    FT_Face face = nullptr;
    if (FT_New_Face(lib, ttf.string().c_str(), 0, &face)) return c;
    std::unique_ptr<FT_FaceRec_, FT_Error (*)(FT_Face)> faceguard(face, FT_Done_Face);
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(ppem))) return c;
    // FreeType gives these metrics in 1/64 pixel, hence the shift by 6. The descender is normally
    // negative, below the baseline, so it is negated first: -640 becomes 640 >> 6 = 10.
    int ascent = int(face->size->metrics.ascender >> 6), descent = int(-face->size->metrics.descender >> 6);
    // First the width, then the drawing.
    int pen = 0;
    for (const char* p = text; *p; ++p) {
        if (FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(*p)), FT_LOAD_DEFAULT)) return c;
        pen += int(face->glyph->advance.x >> 6) + tracking;
    }
    // The tracking after the last letter is taken off again, and 4 leaves a margin of 2 pixels on
    // each side, matching the pen's start at 2 below.
    c.w = pen - tracking + 4;
    c.h = ascent + descent + 4;
    c.a.assign(size_t(c.w) * size_t(c.h), 0.0f);
    pen = 2;
    for (const char* p = text; *p; ++p) {
        // By now c has its size and perhaps some letters, so a failure returns a fresh empty map
        // instead of half a line.
        if (FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(*p)), FT_LOAD_RENDER)) return {};
        const FT_GlyphSlot g = face->glyph;
        for (unsigned y = 0; y < g->bitmap.rows; ++y)
            for (unsigned x = 0; x < g->bitmap.width; ++x) {
                // bitmap_top is the height of the glyph's first row above the baseline, so it is
                // subtracted: with an ascent of 30 and a top of 22 the first row lands at 2 + 30 -
                // 22 = 10.
                int tx = pen + g->bitmap_left + int(x), ty = 2 + ascent - g->bitmap_top + int(y);
                if (tx < 0 || ty < 0 || tx >= c.w || ty >= c.h) continue;
                float v = g->bitmap.buffer[std::ptrdiff_t(y) * g->bitmap.pitch + x] / 255.0f;
                float& d = c.a[size_t(ty) * size_t(c.w) + size_t(tx)];
                d = std::max(d, v);
            }
        pen += int(g->advance.x >> 6) + tracking;
    }
    return c;
}

// Lays lettering on a picture: a soft dark shadow, a dark rim, then the
// letters filled top to bottom from one colour to another. reveal (0..1
// per column, or none) hides what lies right of a sweep.
void letter(paint& p, const coverage& c, int x0, int y0, rgbf top, rgbf bottom, rgbf rim,
            const std::vector<float>* reveal = nullptr) {
    // Three pixels of border leave room for the rim, which reaches 1 pixel out, and the shadow,
    // which falls 2 right and 3 down.
    for (int y = -3; y < c.h + 3; ++y)
        for (int x = -3; x < c.w + 3; ++x) {
            int px = x0 + x, py = y0 + y;
            if (!p.inside(px, py)) continue;
            float shown = reveal ? (*reveal)[size_t(std::clamp(px, 0, p.w - 1))] : 1.0f;
            if (shown <= 0) continue;
            float shadow = 0, edge = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) edge = std::max(edge, c.at(x + dx, y + dy));
            shadow = c.at(x - 2, y - 3);
            // Shadow, rim and fill must be blended in this order, as each covers the one before.
            p.blend(px, py, rgbf{0, 0, 0}, shadow * 0.7f * shown);
            p.blend(px, py, rim, edge * shown);
            float t = float(std::clamp(y, 0, c.h - 1)) / float(std::max(1, c.h - 1));
            p.blend(px, py, lerp(top, bottom, t), c.at(x, y) * shown);
        }
}

// Colours the glow of a light: added, fading with the square of distance.
void glow(paint& p, float cx, float cy, float r, rgbf c, float strength) {
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            float d = std::hypot(float(x) - cx, float(y) - cy) / r;
            if (d >= 1) continue;
            // At half the radius a quarter of the strength is left. Sums are not limited here and
            // may pass 63; quantize clamps them later.
            float k = (1 - d) * (1 - d) * strength;
            rgbf& v = p.at(x, y);
            v = {v.r + c.r * k, v.g + c.g * k, v.b + c.b * k};
        }
}

// A filled convex polygon, anti-aliased by 4 x 4 samples, coloured per
// sample by fn(x, y).
template <class F>
void polygon(paint& p, const std::vector<std::pair<float, float>>& pts, F&& fn) {
    float minx = 1e9f, miny = 1e9f, maxx = -1e9f, maxy = -1e9f;
    for (auto [x, y] : pts) minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
    // Orientation, so that inside means every edge function has one sign.
    float area = 0;
    // Twice the signed area, by the shoelace sum. Taking its sign lets callers list corners in
    // either direction, which crystal needs since it flips y.
    for (size_t i = 0; i < pts.size(); ++i) {
        auto [x0, y0] = pts[i];
        auto [x1, y1] = pts[(i + 1) % pts.size()];
        area += x0 * y1 - x1 * y0;
    }
    float sign = area >= 0 ? 1.0f : -1.0f;
    for (int y = int(std::floor(miny)); y <= int(std::ceil(maxy)); ++y)
        for (int x = int(std::floor(minx)); x <= int(std::ceil(maxx)); ++x) {
            if (!p.inside(x, y)) continue;
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float fx = float(x) + (float(sx) + 0.5f) / 4, fy = float(y) + (float(sy) + 0.5f) / 4;
                    bool in = true;
                    for (size_t i = 0; i < pts.size() && in; ++i) {
                        auto [x0, y0] = pts[i];
                        auto [x1, y1] = pts[(i + 1) % pts.size()];
                        in = sign * ((x1 - x0) * (fy - y0) - (y1 - y0) * (fx - x0)) >= 0;
                    }
                    hits += in;
                }
            // Covered samples set the opacity, 8 of 16 giving 0.5, while fn is asked once per
            // touched pixel, at its centre.
            if (hits) p.blend(x, y, fn(float(x) + 0.5f, float(y) + 0.5f), float(hits) / 16.0f);
        }
}

bytes indexed(const paint& p, const palette& pal) { return quantize(p, pal); }

// ------------------------------------------------------------ the publisher

const rgbf bronzedark{16, 9, 3}, bronze{40, 25, 9}, bronzelit{58, 42, 18};

// (cx, cy) is the middle of the glass. The glass is written without a bounds check, so it must lie
// inside the picture: 38 pixels to each side, 53 above and 52 below.
void lantern(paint& p, float cx, float cy) {
    // Hanging ring.
    for (int y = int(cy - 112); y < int(cy - 78); ++y)
        for (int x = int(cx - 16); x < int(cx + 16); ++x) {
            float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - (cy - 95));
            float a = std::clamp(2.2f - std::abs(d - 11.0f), 0.0f, 1.0f);
            p.blend(x, y, lerp(bronzelit, bronze, (float(y) - (cy - 112)) / 30), a);
        }
    // Makes a colour function for polygon, shading from x0 to x1. The inner lambda copies the
    // bounds, since they are gone once metal returns.
    auto metal = [&](float x0, float x1) {
        return [=](float x, float) {
            // k peaks at 1 where t is 0.3 and falls to about 0.79 at the left edge and 0.21 at the
            // right.
            float t = (x - x0) / (x1 - x0);
            // Lit from the left: a bright band, then darker round the far side.
            float k = 0.5f + 0.5f * std::cos((t - 0.3f) * pi);
            return lerp(bronzedark, bronzelit, std::clamp(k, 0.0f, 1.0f));
        };
    };
    // Cap and its knob, body glass, base.
    polygon(p, {{cx - 14, cy - 84}, {cx + 14, cy - 84}, {cx + 40, cy - 60}, {cx - 40, cy - 60}}, metal(cx - 40, cx + 40));
    polygon(p, {{cx - 44, cy - 60}, {cx + 44, cy - 60}, {cx + 44, cy - 53}, {cx - 44, cy - 53}}, metal(cx - 44, cx + 44));
    for (int y = int(cy - 53); y < int(cy + 52); ++y)
        for (int x = int(cx - 38); x < int(cx + 38); ++x) {
            float fx = (float(x) + 0.5f - cx) / 38, fy = (float(y) + 0.5f - cy) / 52;
            float warm = std::clamp(1.0f - (fx * fx + fy * fy * 0.6f), 0.0f, 1.0f);
            p.at(x, y) = lerp(rgbf{20, 10, 3}, rgbf{56, 36, 12}, warm);
        }
    // The flame: a teardrop, white at its heart.
    for (int y = int(cy - 42); y < int(cy + 30); ++y)
        for (int x = int(cx - 18); x < int(cx + 18); ++x) {
            float fy = (float(y) + 0.5f - (cy + 6)) / 34;  // -1 top .. ~0.7 bottom
            // Half the flame's width at this row, 15 at the widest, where fy is 0. Above, the
            // extra factor pinches it toward a tip, about 8.4 at fy = -0.5; below, it closes near
            // fy = 0.67. The max keeps the root from a negative number.
            float halfw = fy < 0 ? 15 * std::sqrt(std::max(0.0f, 1 - fy * fy)) * (1 + fy * 0.7f) : 15 * std::sqrt(std::max(0.0f, 1 - fy * fy * 2.2f));
            float dx = std::abs(float(x) + 0.5f - cx);
            if (halfw <= 0.1f) continue;
            float t = dx / halfw;
            if (t >= 1.1f) continue;
            float core = std::clamp(1.0f - std::hypot(t, (fy - 0.15f) * 1.4f), 0.0f, 1.0f);
            rgbf c = lerp(rgbf{58, 18, 2}, rgbf{63, 46, 10}, std::clamp(core * 1.6f, 0.0f, 1.0f));
            c = lerp(c, rgbf{63, 62, 50}, std::clamp(core * 2.2f - 1.0f, 0.0f, 1.0f));
            p.blend(x, y, c, std::clamp((1.1f - t) * 3, 0.0f, 1.0f));
        }
    // Bars in front of the glass.
    for (float bx : {cx - 38, cx - 13, cx + 13, cx + 38})
        polygon(p, {{bx - 3, cy - 53}, {bx + 3, cy - 53}, {bx + 3, cy + 52}, {bx - 3, cy + 52}}, metal(bx - 3, bx + 3));
    polygon(p, {{cx - 46, cy + 52}, {cx + 46, cy + 52}, {cx + 46, cy + 59}, {cx - 46, cy + 59}}, metal(cx - 46, cx + 46));
    polygon(p, {{cx - 40, cy + 59}, {cx + 40, cy + 59}, {cx + 28, cy + 74}, {cx - 28, cy + 74}}, metal(cx - 40, cx + 40));
}

paint publisherpicture() {
    paint p(640, 480);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            float t = float(y) / float(p.h);
            rgbf c = lerp(rgbf{3, 3, 6}, rgbf{1, 1, 2}, t);
            // Two grains with separate seeds, up to 1.3 together. The gradient spans at most 4 of
            // the 64 levels, so without them it would match to broad flat bands.
            float n = smoothnoise(float(x), float(y), 22, 301) * 0.9f + smoothnoise(float(x), float(y), 6, 302) * 0.4f;
            p.at(x, y) = {c.r + n, c.g + n, c.b + n * 1.2f};
        }
    glow(p, 320, 180, 300, rgbf{34, 20, 6}, 0.55f);
    lantern(p, 320, 180);
    // The first glow lies behind the lantern; this one comes after it, so light spills over metal
    // and bars too.
    glow(p, 320, 172, 90, rgbf{30, 20, 6}, 0.45f);
    coverage name = lettering(findfont("DejaVuSerif-Bold.ttf", "DejaVu Serif:bold"), 46, "HOLLOW LANTERN", 3);
    letter(p, name, 320 - name.w / 2, 290, rgbf{63, 54, 28}, rgbf{46, 27, 8}, rgbf{10, 5, 1});
    coverage sub = lettering(findfont("DejaVuSerif.ttf", "DejaVu Serif"), 20, "p r e s e n t s", 1);
    letter(p, sub, 320 - sub.w / 2, 366, rgbf{44, 38, 30}, rgbf{36, 30, 22}, rgbf{3, 2, 1});
    return p;
}

// ------------------------------------------------------------ the developer

struct vec3 {
    float x, y, z;
};
vec3 sub(vec3 a, vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
vec3 cross(vec3 a, vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dot(vec3 a, vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
vec3 norm(vec3 a) {
    float l = std::sqrt(dot(a, a));
    return {a.x / l, a.y / l, a.z / l};
}

// An eight-faced crystal turned by angle about its upright axis, seen a
// little from above; lit from the upper left.
void crystal(paint& p, float cx, float cy, float size, float angle, float light) {
    // In radians, about 18 degrees. Here x runs right, y up and z toward the viewer, with no
    // perspective, so z serves only the lighting and the front test.
    const float tilt = 0.32f;
    auto place = [&](vec3 v) {
        // Turn about y, then tip toward the viewer about x.
        float x = v.x * std::cos(angle) + v.z * std::sin(angle);
        float z = -v.x * std::sin(angle) + v.z * std::cos(angle);
        float y = v.y * std::cos(tilt) - z * std::sin(tilt);
        z = v.y * std::sin(tilt) + z * std::cos(tilt);
        return vec3{x * size, y * size, z * size};
    };
    vec3 top = place({0, 1.55f, 0}), bottom = place({0, -1.25f, 0});
    vec3 ring[4];
    for (int k = 0; k < 4; ++k) ring[k] = place({std::cos(float(k) * pi / 2), 0.1f, std::sin(float(k) * pi / 2)});
    const vec3 sun = norm({-0.5f, 0.75f, 0.6f});
    auto face = [&](vec3 a, vec3 b, vec3 c) {
        vec3 n = norm(cross(sub(b, a), sub(c, a)));
        // The solid is convex, so the faces that pass this test never overlap and need no sorting
        // by depth.
        if (n.z <= 0) return;  // turned away
        float diffuse = std::max(0.0f, dot(n, sun));
        vec3 half = norm({sun.x, sun.y, sun.z + 1});
        float shine = std::pow(std::max(0.0f, dot(n, half)), 24.0f);
        float k = (0.22f + 0.78f * diffuse) * light;
        rgbf base = lerp(rgbf{4, 16, 22}, rgbf{22, 54, 60}, k);
        rgbf lit = lerp(base, rgbf{63, 63, 63}, std::min(1.0f, shine * light));
        // y is flipped because picture rows count downward.
        polygon(p, {{cx + a.x, cy - a.y}, {cx + b.x, cy - b.y}, {cx + c.x, cy - c.y}}, [&](float x, float y) {
            // Inner sparkle: facets lighter toward the top.
            float t = std::clamp((cy - y) / (size * 3) + 0.5f, 0.0f, 1.0f);
            float n2 = smoothnoise(x, y, 5, 77) * 2.0f;
            return rgbf{lit.r * (0.85f + 0.3f * t) + n2, lit.g * (0.85f + 0.3f * t) + n2, lit.b * (0.85f + 0.3f * t) + n2};
        });
    };
    for (int k = 0; k < 4; ++k) {
        // The corner order makes the normals point outward, and the lower faces list the ring the
        // other way round for it. Reversed, the near faces would be dropped and the far ones
        // drawn.
        face(top, ring[(k + 1) % 4], ring[k]);
        face(bottom, ring[k], ring[(k + 1) % 4]);
    }
}

paint developerframe(int i, const coverage& name, const coverage& tag) {
    float t = float(i) / float(devlogoframes - 1);  // 0 .. 1
    float ease = t * t * (3 - 2 * t);
    paint p(devlogow, devlogoh);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            float n = smoothnoise(float(x), float(y), 14, 401) * 0.3f;
            p.at(x, y) = {n, n + 0.3f, n + 0.8f};
        }
    glow(p, 220, 118, 200, rgbf{6, 22, 30}, 0.25f + 0.75f * ease);
    crystal(p, 220, 118, 28 + 30 * ease, pi / 8 + t * pi * 0.75f, 0.35f + 0.65f * ease);
    // The name swept in from the left: columns left of the sweep shown, a
    // band of light at its edge.
    float sweep = -60 + t * (float(devlogow) + 120);
    std::vector<float> reveal(size_t(p.w));
    // sweep runs from -60 to 500. A column starts to show once the sweep passes it and is full 16
    // pixels later, so the first frame has no lettering and the last, still 500 - 439 = 61 ahead
    // at the right edge, has it all.
    for (int x = 0; x < p.w; ++x) reveal[size_t(x)] = std::clamp((sweep - float(x)) / 16.0f, 0.0f, 1.0f);
    int nx = 220 - name.w / 2, ny = 236;
    letter(p, name, nx, ny, rgbf{50, 62, 63}, rgbf{14, 40, 48}, rgbf{1, 4, 6}, &reveal);
    letter(p, tag, 220 - tag.w / 2, 292, rgbf{34, 40, 42}, rgbf{26, 32, 34}, rgbf{1, 2, 3}, &reveal);
    if (i < devlogoframes - 1)
        for (int y = ny - 10; y < 320; ++y)
            for (int x = int(sweep) - 10; x < int(sweep) + 10; ++x) {
                if (!p.inside(x, y)) continue;
                float k = 1 - std::abs(float(x) - sweep) / 10;
                // Fades the band to nothing 70 rows above or below the middle of the name.
                float fall = 1 - std::abs(float(y) - float(ny + name.h / 2)) / 70;
                if (fall > 0) p.blend(x, y, rgbf{40, 63, 63}, k * k * fall * 0.6f);
            }
    return p;
}

}  // namespace

logoset publisherlogo() {
    paint p = publisherpicture();
    logoset s;
    s.pal = cutpalette({&p});
    s.pictures.push_back(finpicture{0, 0, 640, 480, indexed(p, s.pal)});
    return s;
}

logoset developerlogo() {
    coverage name = lettering(findfont("DejaVuSerif-Bold.ttf", "DejaVu Serif:bold"), 32, "STONECUT WORKS", 2);
    coverage tag = lettering(findfont("DejaVuSans.ttf", "DejaVu Sans"), 15, "made in the deep places", 1);
    std::vector<paint> frames;
    for (int i = 0; i < devlogoframes; ++i) frames.push_back(developerframe(i, name, tag));
    // Pointers are gathered only after all frames are in place, since a growing vector may move
    // its elements and leave earlier pointers dangling.
    std::vector<const paint*> all;
    for (const paint& f : frames) all.push_back(&f);
    logoset s;
    s.pal = cutpalette(all);
    for (const paint& f : frames) s.pictures.push_back(finpicture{0, 0, devlogow, devlogoh, indexed(f, s.pal)});
    return s;
}

// Each logo is built whole before its file is written, so one that throws while painting writes
// nothing under its name.
FORGE_STEP(media_logos) {
    logoset pub = publisherlogo();
    out.write("dlgs\\publogo.fin", finset(pub.pictures, pub.pal));
    logoset dev = developerlogo();
    out.write("anim\\logo.fin", finset(dev.pictures, dev.pal));
}

}  // namespace forge
