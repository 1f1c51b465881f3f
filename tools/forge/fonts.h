// The game's two fonts, rendered from the DejaVu TrueType fonts of Debian's
// fonts-dejavu-core with FreeType, monochrome and hinted, so every glyph is
// clean at its pixel size: font 1 (spr\merlin.fnt) from DejaVu Serif Bold,
// the decorative one for labels, prompts and the warning box; font 2
// (spr\arial.fnt) from DejaVu Sans, the plain one for numbers.
#pragma once

#include <filesystem>

#include "fntwriter.h"

namespace forge {

// Codes 33 to 126 (94 glyphs) of a TrueType font, at the largest pixel size
// whose glyphs fit maxrows rows on one baseline. Widths include the spacing.
// A font that cannot be read gives plain block glyphs (with a warning), so
// the forge still writes a usable file.
fntfont renderfont(const std::filesystem::path& ttf, int maxrows);

// Where a DejaVu file is: the Debian folder, else what fontconfig answers;
// empty when neither knows it.
std::filesystem::path findfont(const char* filename, const char* fcpattern);

// The two fonts as the forge writes them (rendered once).
const fntfont& merlinfnt();
const fntfont& arialfnt();

// The pen after a text in a font by the game's rules (space = 'a', tabs at
// multiples of 110, other codes nothing), for sizing art around texts.
int textwidth(const fntfont& font, const char* text);

}  // namespace forge
