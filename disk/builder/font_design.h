// The five fonts of the library diskette as data: glyph strings for the
// characters 32..132 and, for the proportional fonts, their advances.
//
// Font 1 is the adapter's own 8x8 character set traced row by row, so the
// smallest font looks like the screen's text. Fonts 2 to 5 are stroke fonts
// scaled to their heights: 2 a plain sans in 16-pixel cells, 3 a clean roman,
// 4 a heavy roman whose capitals carry an ornament (the letters the TEXT tool
// prefixes share their left-hand part through the special glyphs 127-132),
// 5 a flowing script with lead-in strokes and overhanging last letters.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "tools/font.h"

namespace dova::diskette {

inline constexpr int font_glyphs = glyph_count;  // characters 32..132

struct FontDesign {
    int number = 0;                         // 1..5; the program's font table says which are proportional
    std::array<int, font_glyphs> widths{};  // advances; meaningful for fonts 3 to 5
    std::array<std::string, font_glyphs> glyphs;
};

// Builds font (1..5) from the stroke font files in hershey_dir.
FontDesign design_font(int font, const std::filesystem::path& hershey_dir);

// The width of a text object of text in font, as the TEXT tool measures it:
// characters × cell width - 1 in the fixed-pitch fonts, the sum of the
// advances in the proportional ones.
int text_width_px(const FontDesign& font, const std::string& text);

// The font file: the widths (fonts 3 to 5), then the glyph strings in double
// quotes, one item a line, lines ending with carriage return and line feed.
std::string font_file_bytes(const FontDesign& font);

}  // namespace dova::diskette
