#include "platform/cp437_font.h"

namespace dova {

namespace {

// Built from the public-domain console font named in NOTICE (see font_tool/).
constexpr std::array<Glyph8x8, 256> glyph_table = {{
#include "platform/cp437_glyph_table.inc"
}};

}  // namespace

const std::array<Glyph8x8, 256>& cp437_glyphs() {
    return glyph_table;
}

}  // namespace dova
