// Writes 8-bit RGB pictures as PNG files with libpng, with a palette when
// they have at most 256 colours.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace dova {

// rgb holds width_px x height_px pixels, rows top to bottom, three bytes
// (red, green, blue) a pixel. Throws std::runtime_error when the size does
// not match or the file cannot be written.
void write_png(const std::filesystem::path& file, int width_px, int height_px,
               const std::vector<std::uint8_t>& rgb);

// A picture already given as palette indexes: palette holds its RGB triples
// (1 to 2^bits_per_pixel of them, the same colour more than once if need be)
// and rows the height_px rows one after another, each width_px indexes of
// bits_per_pixel (1, 2, 4 or 8) bits packed most significant bits first.
// Throws as write_png does.
void write_palette_png(const std::filesystem::path& file, int width_px, int height_px,
                       const std::vector<std::uint8_t>& palette, int bits_per_pixel, std::string_view rows);

}  // namespace dova
