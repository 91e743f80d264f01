// Which shape strings of a prepared object are plotted, in order: a text
// object's glyph strings character by character, otherwise the outline
// strings from S(0) (when it holds a flip prefix) or S(1) up to S(n).
#pragma once

#include <functional>
#include <string_view>

#include "platform/dos_files.h"
#include "plotter/plot_object.h"
#include "tools/font.h"

namespace dova {

// Calls plot(s) for every string that makes a transmission. A character whose
// glyph is empty makes none; an empty outline string in the range makes one.
// A text object loads its font first (file 3, only when another font is loaded).
void for_each_plotted_string(const PlotObject& object, LoadedFont& font, DosFiles& files,
                             const std::function<void(std::string_view)>& plot);

}  // namespace dova
