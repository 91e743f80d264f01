// Text placement: the end-of-text corrections of a text object whose drawing
// string has been built, then the placement step's text entry (move, colours,
// palette, background, scale, W and Esc; no flip, paint or unpaint).
#pragma once

#include "shell/machine.h"
#include "tools/font.h"

namespace dova {

// For a text object read from a file (F4): builds its drawing string again
// from its text and font (the font is loaded already, so no file is read),
// then places it as below.
void place_text_object(Machine& machine);

// Places the current text object whose text (string 0) gave `drawing` in the
// loaded font: a special glyph of font 4 left last by the 319 cut is dropped,
// fonts 3 to 5 keep only the characters drawn, and while the TEXT tool runs
// font 5 adds the extra width of its last glyph, dropping that glyph when the
// text then passes 319. The object becomes kind "W" with string 1 the drawing.
void place_text_object(Machine& machine, const TextDrawing& drawing);

}  // namespace dova
