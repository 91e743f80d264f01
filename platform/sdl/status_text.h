// The status line as the strip and the title show it: UTF-8 text turned into
// the 8x8 font's characters, shortened in the middle when it is too long, so
// that both the start of a message and the file name at its end stay.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dova {

std::u32string decode_utf8(std::string_view text);

// At most max_chars code page 437 characters; a character the font lacks
// shows as "?".
std::basic_string<std::uint8_t> status_glyphs(std::string_view utf8, int max_chars);

// The window title: "DOVA", or "DOVA - " and the line, shortened the same way.
std::string status_title(std::string_view utf8);

}  // namespace dova
