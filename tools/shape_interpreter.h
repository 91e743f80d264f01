// The shape-string interpreter: draws a string of one-letter drawing commands
// (U D L R E F G H M B N C S X) on the graphics screen, continuing from the
// pen state (Adapter::pen) that the previous call left. Damaged strings stop
// with Failure(5) at the offending command; what was drawn before stays.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "shell/machine.h"

namespace dova {

// Draws shape; glyph calls X are resolved in glyphs (the loaded font's glyph
// strings, indexed by glyph code). Fails with 5 while the text screen is shown,
// and like a damaged string when calls nest deeper than 16 or the string with
// the glyphs it calls executes more than 65,536 commands.
void draw_shape(Display& display, std::string_view shape, std::span<const std::string> glyphs = {});

// Draws shape with the glyphs of the machine's loaded font.
void draw_shape(Machine& machine, std::string_view shape);

}  // namespace dova
