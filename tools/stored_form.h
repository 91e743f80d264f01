// The stored form of shape strings: the restricted form every outline kept in
// a graph file, font file or library file must have, so that the mirroring and
// the plotter translators, which read stored strings character by character,
// understand them. Producers and tests check their strings with it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dova {

inline constexpr std::size_t max_outline_length = 128;  // graph objects, library records
inline constexpr std::size_t max_glyph_length = 255;    // font files

// What is wrong with shape as a stored string of at most max_length
// characters, or an empty text when it is in the stored form.
std::string stored_form_fault(std::string_view shape, std::size_t max_length = max_outline_length);

}  // namespace dova
