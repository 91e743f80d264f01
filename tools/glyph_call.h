// Glyph calls: the 4-character command "X" + reference that draws a glyph of
// the loaded font inside a shape string. A reference is character 3 (it marks
// a string reference) and two decimal digits of the glyph code, the tens digit
// written as '0' + code / 10 (so glyph 100 is ":0"). References exist only in
// memory and never reach a file.
#pragma once

#include <optional>
#include <string>

namespace dova {

inline constexpr char string_reference_mark = 3;
inline constexpr int glyph_call_length = 4;

// The 4-character glyph call of glyph_code (0..100).
std::string glyph_call(int glyph_code);

// The glyph code named by the two identifying characters of a reference, or
// nothing when they name no glyph 0..100.
std::optional<int> referenced_glyph(char first, char second);

}  // namespace dova
