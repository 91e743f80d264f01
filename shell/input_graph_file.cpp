/*
 * Asks for an input graph file name and opens it for reading. The open runs inside at_place with
 * Place::input_file_open, so a failure carries that place. The error trap then answers
 * input_file_prompt for a missing file or a bad name, and the loop asks again. Any other
 * continuation ends the program.
 */
#include "shell/input_graph_file.h"

#include "platform/failure.h"
#include "shell/error_trap.h"
#include "shell/line_entry.h"
#include "shell/title_screen.h"

namespace dova {

namespace {

constexpr int name_limit = 8;
constexpr int option_plot = 2;

// Prints the prompt until a name or Esc is typed; false for Esc.
bool enter_name(Machine& machine) {
    ProgramState& state = machine.state;
    for (;;) {
        machine.display.print("Enter input graph file name: ");
        state.entry_limit = name_limit;
        line_entry(machine);
        if (state.esc_flag != 0) return false;
        // Enter on an empty line prints the prompt again where the cursor stands.
        if (!state.entered_text.empty()) return true;
    }
}

}  // namespace

void ask_for_input_graph_file(Machine& machine) {
    ProgramState& state = machine.state;
    for (;;) {
        // Only option 2 moves the cursor to row 5. Other options prompt wherever the cursor is.
        if (state.main_option == option_plot) machine.display.set_cursor(5, 1);
        if (!enter_name(machine)) return;
        state.input_file_name = state.entered_text;
        try {
            at_place(Place::input_file_open, [&] {
                machine.files.open(input_graph_file_number, state.data_drive + state.input_file_name + ".GRF",
                                   FileMode::input);
            });
            // The tool is reset only after a successful open.
            state.current_tool = 0;
            return;
        } catch (const Failure& failure) {
            switch (error_trap(machine, failure)) {
                case Resume::input_file_prompt:
                    continue;
                default:
                    // unexpected_resume throws FatalError.
                    unexpected_resume(failure);
            }
        }
    }
}

void ask_for_input_graph_file_with_title(Machine& machine) {
    show_title_screen(machine);
    ask_for_input_graph_file(machine);
}

}  // namespace dova
