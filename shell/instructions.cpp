/*
 * Prints the tool's instruction lines from the program state under the title screen. The first
 * nine are padded so the keypad diagram forms a column beside them.
 */
#include "shell/instructions.h"

#include <algorithm>
#include <string>

#include "shell/title_screen.h"

namespace dova {

namespace {

constexpr int diagram_column_width = 67;  // instruction text beside the keypad diagram
constexpr int lines_beside_diagram = 9;

}  // namespace

void show_instructions(Machine& machine) {
    const ProgramState& state = machine.state;
    Display& display = machine.display;
    show_title_screen(machine);

    for (int i = 0; i < lines_beside_diagram; ++i) {
        const std::string& line = state.instruction_lines[static_cast<std::size_t>(i)];
        // A 50-character line gets 17 blanks. A line of 67 or more gets none, and the diagram
        // follows it directly.
        const int padding = std::max(0, diagram_column_width - static_cast<int>(line.size()));
        display.print(line + std::string(static_cast<std::size_t>(padding), ' ') +
                      state.keypad_diagram[static_cast<std::size_t>(i)]);
    }
    // The last line is capped at the table's end. When it is below 9, no further lines print.
    const int last = std::min(state.last_instruction_line, instruction_line_count - 1);
    for (int i = lines_beside_diagram; i <= last; ++i) {
        display.print(state.instruction_lines[static_cast<std::size_t>(i)], true);
    }
}

void show_instructions_if_two_displays(Machine& machine) {
    if (machine.state.screen_state != 0) return;
    show_instructions(machine);
}

}  // namespace dova
