// Recovery rewrites objects that stay safe in the recovery file until it is
// deleted, so the working file is synced once at the end rather than after
// every object. If the program stops before that, the next start finds the
// recovery file still there (the rename of the working file then fails
// because the name exists) and offers it again.
#include "editor/recovery.h"

#include <string>

#include "graph/draw_object.h"
#include "graph/graph_file.h"
#include "platform/failure.h"
#include "shell/error_trap.h"
#include "shell/line_entry.h"
#include "shell/screen_switch.h"
#include "shell/title_screen.h"

namespace dova {

namespace {

constexpr int question_row = 3;
constexpr int answer_column = 61;

enum class Answer { recover, decline, leave };

// A missing working file (53) or an existing recovery file (58) leaves both
// names as they are.
void keep_working_file_for_recovery(Machine& machine) {
    const std::string& drive = machine.state.data_drive;
    try {
        at_place(Place::editor_start_rename,
                 [&] { machine.files.rename(drive + working_file_name, drive + recovery_file_name); });
    } catch (const Failure& failure) {
        if (error_trap(machine, failure) != Resume::recovery_open) unexpected_resume(failure);
    }
}

// False when there is no recovery file.
bool open_recovery_file(Machine& machine) {
    const std::string& drive = machine.state.data_drive;
    try {
        at_place(Place::recovery_open,
                 [&] { machine.files.open(input_file_number, drive + recovery_file_name, FileMode::input); });
        return true;
    } catch (const Failure& failure) {
        if (error_trap(machine, failure) != Resume::function_key_menu) unexpected_resume(failure);
        return false;
    }
}

Answer ask_for_recovery(Machine& machine) {
    ProgramState& state = machine.state;
    show_title_screen(machine);
    machine.display.set_cursor(question_row, 1);
    machine.display.print("Do you want to recover from your previous session (Y or N)? ");
    machine.display.set_cursor(question_row, answer_column);
    state.entry_limit = 1;
    line_entry(machine);
    if (state.esc_flag != 0) return Answer::leave;
    return state.entered_text == "Y" ? Answer::recover : Answer::decline;
}

}  // namespace

bool offer_recovery(Machine& machine) {
    keep_working_file_for_recovery(machine);
    if (open_recovery_file(machine) && !machine.files.at_end(input_file_number)) {
        switch (ask_for_recovery(machine)) {
            case Answer::leave:
                machine.files.close(input_file_number);
                return false;
            case Answer::recover:
                recover_objects(machine);
                break;
            case Answer::decline:
                break;
        }
    }
    machine.files.close(input_file_number);
    return true;
}

void recover_objects(Machine& machine) {
    ProgramState& state = machine.state;
    DosFiles& files = machine.files;
    state.current_tool = tool::reading;
    switch_screens(machine);
    do {
        read_object(machine);
        if (state.esc_flag != 0) break;
        draw_object(machine);
        write_object_unsynced(machine);
    } while (!files.at_end(input_file_number));
    if (state.object_count > 0) sync_working_file(machine);
    switch_screens(machine);
    files.close(input_file_number);
    files.remove(state.data_drive + recovery_file_name);
}

}  // namespace dova
