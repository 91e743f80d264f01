// Code page 437 as Unicode: what each character code of the adapter's
// character set looks like, control codes included (1 is a smiling face,
// 127 a house). Code 0 shows as a blank.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dova {

char32_t cp437_to_unicode(std::uint8_t code);

// The code page 437 code that shows as this character, if there is one.
std::optional<std::uint8_t> unicode_to_cp437(char32_t character);

// Appends the UTF-8 form of a code page 437 character.
void append_cp437_as_utf8(std::string& out, std::uint8_t code);

}  // namespace dova
