// Sample graph files for a newcomer: a specimen of every glyph of each font
// (FONT1.GRF .. FONT5.GRF), a gallery of each symbol group (GROUP1.GRF ..
// GROUP6.GRF), a few finished drawings, and DEMO.GFL listing them all.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "disk/builder/font_design.h"
#include "disk/builder/symbol_source.h"

namespace dova::diskette {

struct NamedFile {
    std::string name;
    std::string bytes;
};

std::vector<NamedFile> sample_files(const std::array<FontDesign, 5>& fonts,
                                    const std::vector<SymbolGroupSource>& groups);

}  // namespace dova::diskette
