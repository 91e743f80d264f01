// The five vector fonts: the fixed font table, loading a font file
// DOVA.FT1..DOVA.FT5 (101 advance widths for the proportional fonts 3 to 5,
// then 101 glyph strings for the characters 32..132) and the text drawing
// string, a move down to the baseline followed by one glyph call per glyph.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

namespace dova {

inline constexpr int font_count = 5;
inline constexpr int glyph_count = 101;  // glyph code = character code - 32
inline constexpr int first_glyph_character = 32;
inline constexpr int font_file_number = 3;

struct FontMetrics {
    int longest_text;   // characters
    int cell_width_px;  // fixed-pitch fonts; 0 for proportional ones
    int height_px;
    int baseline_offset_px;  // from the top of the text to its baseline
    bool proportional;       // widths come from the font file
};

// The font table entry of font (1..5); anything else fails with 5.
const FontMetrics& font_metrics(int font);
int baseline_offset(int font);

// "DOVA.FT" followed by the font digit.
std::string font_file_name(int font);

struct EarlierFonts;

// The one loaded font, kept for the whole run.
struct LoadedFont {
    int number = 0;  // 0 before the first load
    std::array<std::string, glyph_count> glyphs;
    std::array<int, glyph_count> widths{};  // advances at scale 4; kept from the last proportional font
    // What earlier loads read from font files that are read from kept copies
    // (texts in several fonts load them in turn): loading a font again from
    // the same unchanged copy takes its tables from here.
    std::shared_ptr<EarlierFonts> earlier;
};

// Reads font's file (as file number 3, closed again) unless it is already
// loaded. A file with fewer than 101 items of each kind fails with 62, a width
// beyond 16 bits with 6 and a glyph longer than 255 characters with 5; the
// font loaded before then stays loaded.
void load_font(LoadedFont& font, DosFiles& files, int font_number);

// The glyph code of a character: code - 32, or 0 (the blank) outside 32..132.
int glyph_code_of(unsigned char character);

struct TextDrawing {
    std::string drawing;  // "BD" + baseline offset, then the glyph calls
    int glyph_count = 0;
    int last_glyph_code = -1;  // -1 when no glyph was drawn
};

// Loads font_number and builds the drawing string of text. text_tool_width,
// given only while the TEXT tool runs, accumulates the advances of a
// proportional font; the text is cut where it would pass 319.
TextDrawing build_text_drawing_string(LoadedFont& font, DosFiles& files, int font_number,
                                      std::string_view text, int* text_tool_width = nullptr);

}  // namespace dova
