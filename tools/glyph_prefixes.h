// The special glyphs (characters 127 to 132) that fonts 4 and 5 draw before
// certain letters: in font 4 before each of the capitals that need one, in
// font 5 once, before the first character of the text.
#pragma once

#include <string>
#include <string_view>

namespace dova {

// The text as it is stored and drawn in font (1..5): with the special glyph
// characters inserted for fonts 4 and 5, unchanged for the others.
std::string text_with_glyph_prefixes(int font, std::string_view text);

}  // namespace dova
