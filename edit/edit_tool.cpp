// The EDIT tool: the arrow picks an object of the working file with M (move)
// or C (copy); the object goes through the placement step and ends up as the
// last object of the file. The tool repeats until Esc at the selection.
#include "edit/edit_tool.h"

#include <array>

#include "edit/copy_object.h"
#include "edit/move_object.h"
#include "editor/arrow.h"
#include "editor/tool_title.h"
#include "graph/graph_file.h"
#include "shell/instructions.h"

namespace dova {

namespace {

constexpr std::array<const char*, 9> edit_instructions = {
    "        Use the numeric keypad to move the arrow on the",
    "        graphics screen so that it is inside an object, press the",
    "",
    "        M key to move the object",
    "        C key to copy the object",
    "",
    "",
    "",
    "",
};
constexpr int last_edit_instruction_line = 4;

void fill_instructions(ProgramState& state) {
    for (std::size_t i = 0; i < edit_instructions.size(); ++i)
        state.instruction_lines[i] = edit_instructions[i];
    state.last_instruction_line = last_edit_instruction_line;
}

}  // namespace

void edit_objects(Machine& machine) {
    ProgramState& state = machine.state;
    while (state.object_count != 0) {
        fill_instructions(state);
        show_instructions(machine);
        state.current_tool = tool::edit;
        announce_tool(machine, "EDIT");
        start_a_tool(machine);
        if (state.esc_flag != 0) {
            end_a_tool(machine);
            return;
        }
        const Point selection = state.chosen_point;
        const bool copy = state.last_key == Key::character('C');
        machine.files.close(working_file_number);
        if (copy) {
            copy_object(machine, selection);
        } else {
            move_object(machine, selection);
        }
    }
}

}  // namespace dova
