/*
 * Text objects load their font, then map each byte of S(0) through glyph_code_of into the font's
 * glyph table; other objects pass their strings to plot in vector order.
 */
#include "plotter/plotted_strings.h"

namespace dova {

void for_each_plotted_string(const PlotObject& object, LoadedFont& font, DosFiles& files,
                             const std::function<void(std::string_view)>& plot) {
    if (object.strings.empty()) return;
    if (object.is_text()) {
        load_font(font, files, object.font);
        for (const char character : object.strings[0]) {
            const std::string& glyph = font.glyphs[glyph_code_of(static_cast<unsigned char>(character))];
            if (!glyph.empty()) plot(glyph);
        }
        return;
    }
    // An empty S(0) carries no flip prefix, so the walk starts at S(1): strings {"", a, b} plot a,
    // then b.
    const std::size_t first = object.strings[0].empty() ? 1 : 0;
    for (std::size_t i = first; i < object.strings.size(); ++i)
        plot(object.strings[i]);
}

}  // namespace dova
