/*
 * Corrects the end of a text object whose drawing string has been built, then hands it to the
 * placement step's text entry. The one-argument overload rebuilds the drawing from string 0 and
 * the loaded font and passes it to the two-argument overload. That overload writes the drawing
 * into string 1 and keeps the glyph count, string 0 and the width in step with each other.
 */
#include "tools/text_placement.h"

#include "edit/placement_step.h"
#include "editor/arrow.h"
#include "graph/current_object.h"
#include "tools/glyph_call.h"

namespace dova {

namespace {

// A width above this means the text runs past the screen's last pixel column.
constexpr int last_text_column_px = 319;
constexpr int text_instruction_line = 11;  // the W line after the colour instructions
constexpr int last_plain_glyph = 94;       // glyph codes above are the special glyphs

// Extra width of font 5 after its last glyph: T V Z 1, X / 2, N W 3.
int font5_extra_width(int last_glyph_code) {
    // Adding first_glyph_character turns the glyph code into its character, so the cases compare
    // against letters.
    switch (last_glyph_code + first_glyph_character) {
        case 'T':
        case 'V':
        case 'Z':
            return 1;
        case 'X':
        case '/':
            return 2;
        case 'N':
        case 'W':
            return 3;
        default:
            return 0;
    }
}

// Removes the last glyph call from the end of the string; callers only call it when at least one
// glyph was drawn.
void drop_last_glyph_call(std::string& drawing) {
    drawing.erase(drawing.size() - static_cast<std::size_t>(glyph_call_length));
}

}  // namespace

void place_text_object(Machine& machine) {
    ProgramState& state = machine.state;
    const CurrentObject& object = state.current_object;
    place_text_object(machine, build_text_drawing_string(state.loaded_font, machine.files, object.font_number,
                                                         object.strings[0]));
}

void place_text_object(Machine& machine, const TextDrawing& drawing) {
    ProgramState& state = machine.state;
    CurrentObject& object = state.current_object;
    const int font = state.loaded_font.number;
    colour_instructions(state);
    state.last_instruction_line = text_instruction_line;
    object.strings[1] = drawing.drawing;
    object.string_count = 1;
    int glyphs = drawing.glyph_count;

    if (font == 4 && drawing.last_glyph_code > last_plain_glyph && glyphs > 0) {
        --glyphs;
        drop_last_glyph_call(object.strings[1]);
    }
    // Cuts string 0 to the glyphs actually drawn; for example, 30 characters with 27 glyphs keep
    // 27.
    if (font_metrics(font).proportional && object.strings[0].size() > static_cast<std::size_t>(glyphs)) {
        object.strings[0].resize(static_cast<std::size_t>(glyphs));
    }
    if (font == 5 && state.current_tool == tool::text && glyphs > 0) {
        const int extra = font5_extra_width(drawing.last_glyph_code);
        object.width += extra;
        // For example, width 318 plus extra 3 gives 321, so the last glyph's width and the extra
        // come off again, along with its character and glyph call.
        if (object.width > last_text_column_px) {
            object.width -=
                state.loaded_font.widths[static_cast<std::size_t>(drawing.last_glyph_code)] + extra;
            object.strings[0].pop_back();
            drop_last_glyph_call(object.strings[1]);
        }
    }
    object.kind = "W";
    placement_step_for_text(machine);
}

}  // namespace dova
