// The adapter's 8x8 character set (code page 437), one byte a row, the
// leftmost pixel in the highest bit. Serves the text screen and the text
// printed on the graphics screen.
#pragma once

#include <array>
#include <cstdint>

namespace dova {

using Glyph8x8 = std::array<std::uint8_t, 8>;

const std::array<Glyph8x8, 256>& cp437_glyphs();

}  // namespace dova
