// The readable source of the symbol library: groups of named symbols, each
// drawn with a few primitives in pixels at stored size (y downwards).
//
//   group 3
//   symbol CAT
//     line 0,10 4,0 8,10        polyline through the points
//     box 0,0 20,12             rectangle from a corner, width and height
//     circle 10,10 6            circle by centre and radius
//     ellipse 10,10 8,4         ellipse by centre and radii
//     arc 10,10 8,8 0 180       arc by centre, radii, from and to angles
//                               (degrees, counter-clockwise from the right)
//     glyph astrology 65 0.8    stroke-font glyph by file, position, scale
//   end
//
// Blank lines and lines starting with # are skipped. An outline is moved so
// that its top-left corner is the symbol's origin.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "disk/builder/outline.h"

namespace dova::diskette {

struct SymbolSource {
    std::string name;
    Outline outline;  // top-left corner at (0, 0)
};

struct SymbolGroupSource {
    int group = 0;
    std::vector<SymbolSource> symbols;
};

// Reads the symbol source; glyphs are taken from stroke fonts in
// hershey_dir. Throws std::runtime_error naming the line of any fault.
std::vector<SymbolGroupSource> read_symbol_source(const std::filesystem::path& path,
                                                  const std::filesystem::path& hershey_dir);

}  // namespace dova::diskette
