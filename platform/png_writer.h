// Writes 8-bit RGB pictures as PNG files (libpng's simplified API), with a
// palette when they have at most 256 colours.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace dova {

// rgb holds width_px x height_px pixels, rows top to bottom, three bytes
// (red, green, blue) a pixel. Throws std::runtime_error when the size does
// not match or the file cannot be written.
void write_png(const std::filesystem::path& file, int width_px, int height_px,
               const std::vector<std::uint8_t>& rgb);

}  // namespace dova
