// The TEXT tool: a font number and a line of text on the text screen, the
// text with the glyph prefixes of its font, its drawing string, and text
// placement. The next line starts below the one just placed; the tool starts
// again until Esc at one of its two prompts.
#include "tools/text_tool.h"

#include <optional>
#include <string>

#include "editor/tool_title.h"
#include "graph/current_object.h"
#include "shell/line_entry.h"
#include "shell/title_screen.h"
#include "tools/answer_field.h"
#include "tools/font.h"
#include "tools/glyph_prefixes.h"
#include "tools/text_placement.h"

namespace dova {

namespace {

constexpr int font_row = 3;
constexpr int font_column = 30;
constexpr int text_row = 5;
constexpr int text_column = 23;

std::optional<int> ask_font(Machine& machine) {
    machine.display.set_cursor(font_row, 1);
    machine.display.print("Enter a font number (1 - 5):");
    for (;;) {
        if (!read_answer_at(machine, font_row, font_column, 1)) return std::nullopt;
        const double value = numeric_value(machine.state.entered_text);
        if (value >= 1 && value <= font_count) return static_cast<int>(value);
        machine.display.beep();
    }
}

// The line of text as typed, lower case kept; an empty line is asked again.
std::optional<std::string> ask_text(Machine& machine, int longest_text) {
    ProgramState& state = machine.state;
    machine.display.set_cursor(text_row, 1);
    machine.display.print("Enter a line of text: ");
    for (;;) {
        state.lowercase_flag = 1;
        const bool answered = read_answer_at(machine, text_row, text_column, longest_text);
        state.lowercase_flag = 0;
        if (!answered) return std::nullopt;
        if (!state.entered_text.empty()) return state.entered_text;
    }
}

// The text object before placement: fixed-pitch fonts know their width now,
// proportional ones add up their glyphs' widths while the drawing is built.
TextDrawing make_text_object(Machine& machine, int font, const std::string& text) {
    ProgramState& state = machine.state;
    CurrentObject& object = state.current_object;
    const FontMetrics& metrics = font_metrics(font);
    state.current_tool = tool::text;
    object.scale_field = 4;
    object.font_number = font;
    object.height = metrics.height_px;
    object.width = metrics.proportional ? 0 : static_cast<int>(text.size()) * metrics.cell_width_px - 1;
    object.strings[0] = text_with_glyph_prefixes(font, text);
    return build_text_drawing_string(state.loaded_font, machine.files, font, object.strings[0],
                                     &object.width);
}

}  // namespace

void text_tool(Machine& machine) {
    ProgramState& state = machine.state;
    for (;;) {
        announce_tool(machine, "TEXT");
        show_title_screen(machine);
        const std::optional<int> font = ask_font(machine);
        const std::optional<std::string> text =
            font ? ask_text(machine, font_metrics(*font).longest_text) : std::nullopt;
        if (!text) {
            clear_tool_title(machine);
            return;
        }
        place_text_object(machine, make_text_object(machine, *font, *text));
        // After W the step has moved the origin down by one height already.
        if (state.current_tool == tool::text) state.chosen_point.y += state.current_object.height / 2;
    }
}

}  // namespace dova
