// Reader for stroke fonts in the .jhf text format: one glyph a line (long
// glyphs wrap onto following lines), a 5-character number, a 3-character
// count of coordinate pairs, then the pairs as characters offset from 'R'.
// The first pair is the glyph's left and right bearing; " R" lifts the pen.
// Coordinates are font units, y growing downwards, the base line at y = 9.
#pragma once

#include <filesystem>
#include <vector>

#include "disk/builder/outline.h"

namespace dova::diskette {

inline constexpr int hershey_base_line = 9;

struct HersheyGlyph {
    int left = 0;   // left bearing
    int right = 0;  // right bearing; right - left is the advance
    Outline strokes;
};

// All glyphs of a file in file order. Throws std::runtime_error on a
// malformed file.
std::vector<HersheyGlyph> load_hershey_file(const std::filesystem::path& path);

}  // namespace dova::diskette
