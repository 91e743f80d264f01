// The help file DOVA.HLP from its plain source: exactly 42 lines (two pages
// of 21), each at most 79 characters; lines holding a comma are written in
// double quotes so that the help reader takes them as one item.
#pragma once

#include <string>

namespace dova::diskette {

inline constexpr int help_items = 42;
inline constexpr int help_item_width = 79;

// Throws std::runtime_error naming the line that breaks a rule.
std::string help_file_bytes(const std::string& source);

}  // namespace dova::diskette
