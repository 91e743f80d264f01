// The BOX tool: D marks one corner, R or E at the opposite corner makes the
// rectangle or the inscribed ellipse of the two, which the placement step then
// places (without the flip key). The tool starts again until Esc.
#include "tools/box_tool.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "edit/placement_step.h"
#include "editor/arrow.h"
#include "editor/tool_title.h"
#include "graph/current_object.h"
#include "platform/decimal_text.h"
#include "shell/instructions.h"
#include "shell/screen_switch.h"

namespace dova {

namespace {

// Eleven lines, so fill_instructions sets last_instruction_line to 10. The empty strings keep
// blank rows between the two steps.
constexpr std::array<const char*, 11> box_instructions = {
    "Step 1: Use the numeric keypad to move the arrow on the",
    "        graphics screen and press the",
    "",
    "        D key to define one corner of the box",
    "",
    "",
    "Step 2: Use the numeric keypad to move the other arrow on the",
    "        graphics screen and press the",
    "",
    "        R key to draw a rectangle",
    "        E key to draw an ellipse",
};

void fill_instructions(ProgramState& state) {
    for (std::size_t i = 0; i < box_instructions.size(); ++i)
        state.instruction_lines[i] = box_instructions[i];
    state.last_instruction_line = static_cast<int>(box_instructions.size()) - 1;
}

// Takes points until R or E; Esc gives 0.
char second_corner_key(Machine& machine) {
    ProgramState& state = machine.state;
    for (;;) {
        // Any key other than R, E or Esc, D included, takes one more point and waits again.
        take_a_point(machine);
        if (state.esc_flag != 0) return 0;
        if (state.last_key == Key::character('R') || state.last_key == Key::character('E')) {
            return static_cast<char>(state.last_key.code);
        }
    }
}

}  // namespace

std::string rectangle_outline(int width, int height) {
    const std::string w = decimal_text(width);
    const std::string h = decimal_text(height);
    return "R" + w + "D" + h + "L" + w + "U" + h;
}

void make_box_object(ProgramState& state, Point first_corner, Point second_corner, char shape) {
    CurrentObject& object = state.current_object;
    // Every shape other than 'E' makes a drawing object.
    object.kind = shape == 'E' ? "E" : "D";
    // Corners (50, 80) and (10, 20) give the origin (10, 20), width 40 and height 60, whichever of
    // them was marked first.
    state.chosen_point = {std::min(first_corner.x, second_corner.x),
                          std::min(first_corner.y, second_corner.y)};
    object.width = std::abs(first_corner.x - second_corner.x);
    object.height = std::abs(first_corner.y - second_corner.y);
    // An ellipse keeps whatever the strings held before.
    if (shape != 'E') {
        object.strings[0].clear();
        object.strings[1] = rectangle_outline(object.width, object.height);
    }
    object.string_count = 1;
    object.scale_field = 4;
}

void box_tool(Machine& machine) {
    ProgramState& state = machine.state;
    for (;;) {
        fill_instructions(state);
        state.current_tool = tool::box;
        announce_tool(machine, "BOX");
        show_instructions_if_two_displays(machine);
        start_a_tool(machine);
        if (state.esc_flag != 0) {
            end_a_tool(machine);
            return;
        }
        // Saved now, because taking the second corner moves chosen_point on.
        const Point first_corner = state.chosen_point;
        const char shape = second_corner_key(machine);
        if (shape == 0) {
            // chosen_point held the second arrow's point; putting the first corner back aims the
            // mark removal at that corner.
            state.chosen_point = first_corner;
            mark_a_point(machine);  // takes the first corner's mark away again
            end_a_tool(machine);
            return;
        }
        // chosen_point still holds the second corner here; make_box_object replaces it with the
        // top-left corner used by the placement.
        make_box_object(state, first_corner, state.chosen_point, shape);
        switch_screens(machine);
        // After the placement the loop shows the instructions again for the next box.
        placement_step(machine);
    }
}

}  // namespace dova
