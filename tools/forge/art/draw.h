// Drawing primitives for the procedural art: shaded shapes, lines, noise
// textures and outlines on a canvas.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "art/image.h"

namespace art {

// Smooth value noise in 0..1, repeating every `period` pixels when period
// is not 0 (so tiles join without seams). cell: the lattice spacing.
float noise(float x, float y, uint32_t seed, float cell, int period = 0);
// A sum of octaves of noise (0..1), each half the cell of the last.
float fbm(float x, float y, uint32_t seed, float cell, int octaves, int period = 0);

void rect(canvas& c, int x0, int y0, int x1, int y1, colour k);  // x1, y1 excluded
// An ellipse lit from the upper left like a rounded body: the colour runs
// from a highlight to a shaded rim.
void ball(canvas& c, float cx, float cy, float rx, float ry, colour k, float light = 0.45f);
// A flat ellipse in one colour.
void ellipse(canvas& c, float cx, float cy, float rx, float ry, colour k);
// A line `width` pixels thick with rounded ends.
void line(canvas& c, float x0, float y0, float x1, float y1, float width, colour k);
// A line shaded across its width (a rod or blade lit from one side).
void rod(canvas& c, float x0, float y0, float x1, float y1, float width, colour k);
// A filled polygon (even-odd rule).
void polygon(canvas& c, const std::vector<std::pair<float, float>>& pts, colour k);
// Darkens or brightens the drawn pixels by a noise texture (amount in
// colour steps).
void texture(canvas& c, uint32_t seed, float cell, float amount, int period = 0);
// Puts a dark rim on every clear pixel that touches a drawn one, so shapes
// read against any ground.
void outline(canvas& c, colour k);
// Draws another canvas over this one at (x, y), only where it is drawn.
void paste(canvas& dst, const canvas& src, int x, int y);
// Mirrors the canvas left to right.
canvas mirrored(const canvas& c);

}  // namespace art
