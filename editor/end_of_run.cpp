// Enter erases the working file, a name renames it to data drive + name +
// ".GRF". A name whose graph file exists is asked about before that file is
// replaced; a name the file system refuses is reported by the error trap and
// asked for again. Esc goes back to the function-key menu.
#include "editor/end_of_run.h"

#include <string>

#include "editor/keypad_diagram.h"
#include "graph/graph_file.h"
#include "platform/failure.h"
#include "shell/error_trap.h"
#include "shell/line_entry.h"
#include "shell/title_screen.h"

namespace dova {

namespace {

constexpr int name_row = 4;
constexpr int name_column = 36;
constexpr int name_limit = 8;
constexpr int question_row = 7;

std::string working_file(const ProgramState& state) {
    return state.data_drive + working_file_name;
}

std::string graph_file(const ProgramState& state, const std::string& name) {
    return state.data_drive + name + ".GRF";
}

void show_prompt(Machine& machine) {
    show_title_screen(machine);
    machine.display.set_cursor(3, 1);
    machine.display.print("Either press the Enter key to erase your temporary graph file,");
    machine.display.set_cursor(name_row, 1);
    machine.display.print("or enter a file name to rename it:");
}

// True for "Y": the existing graph file `name` is deleted.
bool replace_existing(Machine& machine, const std::string& name) {
    ProgramState& state = machine.state;
    machine.display.beep();
    machine.display.set_cursor(question_row, 1);
    machine.display.print("File already exists, do you want to replace it (Y or N): ");
    state.entry_limit = 1;
    line_entry(machine);
    if (state.esc_flag != 0 || state.entered_text != "Y") return false;
    machine.files.remove(graph_file(state, name));
    return true;
}

// Renames the working file to the graph file `name` (a copy: the replace
// question's entry overwrites the entered text); false when a name is to be
// typed again.
bool rename_working_file(Machine& machine, const std::string name) {
    ProgramState& state = machine.state;
    for (;;) {
        try {
            at_place(Place::end_of_run_rename,
                     [&] { machine.files.rename(working_file(state), graph_file(state, name)); });
            return true;
        } catch (const Failure& failure) {
            switch (error_trap(machine, failure)) {
                case Resume::replace_question:
                    if (replace_existing(machine, name)) continue;
                    machine.display.set_cursor(name_row, name_column);
                    machine.display.print(std::string(name_limit, ' '));
                    return false;
                case Resume::end_of_run_name_entry:
                    return false;
                default:
                    unexpected_resume(failure);
            }
        }
    }
}

// Esc at the name: the run goes on with the working file open as before.
void continue_run(Machine& machine) {
    ProgramState& state = machine.state;
    if (state.working_file_closed_flag != 0) {
        machine.files.open(working_file_number, working_file(state), FileMode::append);
    }
    build_keypad_diagram(state);
}

}  // namespace

bool end_editing_run(Machine& machine) {
    ProgramState& state = machine.state;
    if (state.object_count == 0) return true;
    state.working_file_closed_flag = 0;
    show_prompt(machine);
    for (;;) {
        machine.display.set_cursor(name_row, name_column);
        state.entry_limit = name_limit;
        line_entry(machine);
        if (state.esc_flag != 0) {
            continue_run(machine);
            return false;
        }
        state.working_file_closed_flag = 1;
        machine.files.close_all();
        if (state.entered_text.empty()) {
            machine.files.remove(working_file(state));
            return true;
        }
        if (rename_working_file(machine, state.entered_text)) return true;
    }
}

}  // namespace dova
