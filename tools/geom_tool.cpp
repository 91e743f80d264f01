// The GEOM tool: a dialogue on the text screen asks for a pattern and its
// values, the curve is generated into the point list and converted like a
// LINES figure, and the placement step places it. Then the dialogue starts
// again, until Esc at one of its prompts.
#include "tools/geom_tool.h"

#include <optional>
#include <string>

#include "edit/placement_step.h"
#include "editor/tool_title.h"
#include "graph/current_object.h"
#include "platform/decimal_text.h"
#include "shell/line_entry.h"
#include "shell/title_screen.h"
#include "tools/answer_field.h"
#include "tools/geom_curves.h"
#include "tools/geom_examples.h"
#include "tools/lines_tool.h"

namespace dova {

namespace {

constexpr int pattern_row = 6;
constexpr int pattern_column = 31;
constexpr int first_value_row = 7;
constexpr int second_value_row = 8;
constexpr int points_row = 9;
constexpr int cycles_row = 10;
constexpr int examples_row = 12;
constexpr int value_length = 6;
constexpr int points_length = 3;

void print_at(Display& display, int row, const std::string& text) {
    display.set_cursor(row, 1);
    display.print(text);
}

// Prints the prompt at the start of row and reads the answer at column (by
// default right behind the prompt); the numeric value of the answer, or
// nothing for Esc.
std::optional<double> ask_number(Machine& machine, int row, const std::string& prompt, int length,
                                 int column = 0) {
    print_at(machine.display, row, prompt);
    if (column == 0) column = static_cast<int>(prompt.size()) + 1;
    if (!read_answer_at(machine, row, column, length)) return std::nullopt;
    return numeric_value(machine.state.entered_text);
}

std::optional<Pattern> ask_pattern(Machine& machine) {
    for (;;) {
        show_title_screen(machine);
        print_at(machine.display, 3, "1. Polygon          2. Involute         3. Hypocycloid");
        print_at(machine.display, 4, "4. Epicycloid       5. Rose             6. Sinusoid");
        const std::optional<double> value =
            ask_number(machine, pattern_row, "Enter a pattern number (1-6):", 1, pattern_column);
        if (!value) return std::nullopt;
        // The entry is one character: the value is a digit or 0.
        if (*value >= 1 && *value <= pattern_count) return static_cast<Pattern>(static_cast<int>(*value));
        machine.display.beep();
    }
}

void show_examples(Display& display, Pattern pattern) {
    const auto examples = geom_examples(pattern);
    if (examples.empty()) return;
    print_at(display, examples_row, "For example, try the following:");
    int row = examples_row + 1;
    for (const char* line : examples)
        print_at(display, row++, line);
}

// A value above 0 and not above limit, asked until one is typed.
std::optional<float> ask_bounded(Machine& machine, int row, const std::string& prompt, int limit) {
    for (;;) {
        const std::optional<double> value = ask_number(machine, row, prompt, value_length);
        if (!value) return std::nullopt;
        const auto typed = static_cast<float>(*value);
        if (typed > 0 && typed <= static_cast<float>(limit)) return typed;
        machine.display.beep();
    }
}

std::optional<float> ask_first_value(Machine& machine, Pattern pattern) {
    const int limit = first_value_limit(pattern);
    const std::string prompt = pattern == Pattern::sinusoid ? "Amplitude (1 to 99): "
                                                            : "Radius (maximum" + decimal_text(limit) + "): ";
    return ask_bounded(machine, first_value_row, prompt, limit);
}

std::optional<float> ask_second_value(Machine& machine, Pattern pattern, float a) {
    const int limit = second_value_limit(pattern, a);
    const std::string name = pattern == Pattern::sinusoid ? "Wavelength" : "Second radius";
    return ask_bounded(machine, second_value_row, name + " (maximum" + decimal_text(limit) + "): ", limit);
}

std::optional<int> ask_points(Machine& machine, Pattern pattern, float a) {
    const int limit = points_limit(pattern, a);
    const std::string prompt = "Number of points (3-" + decimal_text(limit) + "): ";
    for (;;) {
        const std::optional<double> value = ask_number(machine, points_row, prompt, points_length);
        if (!value) return std::nullopt;
        const std::optional<int> n = rounded_answer(*value);
        if (n && *n >= 3 && *n <= limit) return n;
        machine.display.beep();
    }
}

std::optional<float> ask_cycles(Machine& machine) {
    for (;;) {
        const std::optional<double> value =
            ask_number(machine, cycles_row, "Number of cycles: ", value_length);
        if (!value) return std::nullopt;
        const auto typed = static_cast<float>(*value);
        if (typed > 0) return typed;
        machine.display.beep();
    }
}

// The curve into the point list; false when it cannot be made into one object
// (more outline strings than an object holds, or values beyond computing).
bool make_curve(ProgramState& state, const CurveValues& values) {
    if (!generate_curve(values, state.point_list)) return false;
    PointList candidate = state.point_list;
    return static_cast<int>(convert_point_list(candidate).strings.size()) <= max_string_index;
}

// The dialogue up to a curve in the point list; false for Esc.
bool ask_curve(Machine& machine) {
    const std::optional<Pattern> pattern = ask_pattern(machine);
    if (!pattern) return false;
    CurveValues values;
    values.pattern = *pattern;
    show_examples(machine.display, *pattern);
    const std::optional<float> a = ask_first_value(machine, *pattern);
    if (!a) return false;
    values.a = *a;
    if (*pattern >= Pattern::hypocycloid) {
        const std::optional<float> b = ask_second_value(machine, *pattern, *a);
        if (!b) return false;
        values.b = *b;
    }
    // A curve refused at the end is asked for again from its number of points.
    for (;;) {
        const std::optional<int> n = ask_points(machine, *pattern, values.a);
        if (!n) return false;
        values.points = *n;
        float typed_cycles = 1.0f;
        if (*pattern != Pattern::polygon) {
            const std::optional<float> c = ask_cycles(machine);
            if (!c) return false;
            typed_cycles = *c;
        }
        values.cycles = curve_cycles(*pattern, values.a, values.b, typed_cycles);
        if (make_curve(machine.state, values)) return true;
        machine.display.beep();
    }
}

}  // namespace

void geom_tool(Machine& machine) {
    ProgramState& state = machine.state;
    for (;;) {
        state.current_tool = tool::geom;
        announce_tool(machine, "GEOM");
        if (!ask_curve(machine)) {
            clear_tool_title(machine);
            return;
        }
        make_drawing_object(state);
        placement_step(machine);
    }
}

}  // namespace dova
