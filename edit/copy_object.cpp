#include "edit/copy_object.h"

#include <string>

#include "edit/bounding_box.h"
#include "edit/placement_step.h"
#include "graph/graph_file.h"
#include "shell/screen_switch.h"

namespace dova {

namespace {

constexpr int copy_offset_px = 10;

// Reads the working file up to the first object that holds the point and
// completes it; false when none does (an incorrect record ends the search).
bool find_object(Machine& machine, Point selection) {
    ProgramState& state = machine.state;
    while (!machine.files.at_end(input_file_number)) {
        read_object(machine);
        if (state.esc_flag != 0) {
            state.esc_flag = 0;
            return false;
        }
        if (in_bounding_box(state, selection)) {
            complete_object(machine);
            return true;
        }
    }
    return false;
}

}  // namespace

void copy_object(Machine& machine, Point selection) {
    ProgramState& state = machine.state;
    DosFiles& files = machine.files;
    const std::string working = state.data_drive + working_file_name;
    files.open(input_file_number, working, FileMode::input);
    const bool found = find_object(machine, selection);
    files.close(input_file_number);
    files.open(working_file_number, working, FileMode::append);
    switch_screens(machine);
    if (!found) return;
    state.chosen_point.x += copy_offset_px;
    state.chosen_point.y += copy_offset_px;
    placement_step(machine);
}

}  // namespace dova
