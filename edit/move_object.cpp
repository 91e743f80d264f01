// Kill safety of a move, moment by moment (the next editor start offers
// DOVAX.GRF whenever it exists, since its rename of DOVAT.GRF then fails):
//   rename          -> DOVAX.GRF holds the old drawing, no DOVAT.GRF yet;
//   rewrite         -> DOVAT.GRF partial, DOVAX.GRF whole;
//   placement step  -> DOVAT.GRF synced, DOVAX.GRF whole;
//   after W or Esc  -> both whole until DOVAX.GRF is deleted.
// The rewritten objects are synced once, after the last of them, because the
// recovery file keeps them safe until then. The recovery file stays open while
// the moved object is placed: when it was the only object, its write is the
// first of the run, which would otherwise delete the recovery file before the
// object itself is in the new working file.
#include "edit/move_object.h"

#include <string>

#include "edit/bounding_box.h"
#include "edit/placement_step.h"
#include "graph/draw_object.h"
#include "graph/graph_file.h"
#include "platform/failure.h"
#include "shell/error_trap.h"
#include "shell/screen_switch.h"

namespace dova {

namespace {

constexpr int no_object = -1;

// Reads the next object of the recovery file, not completed; false at an
// incorrect record, after which nothing more of the file can be read.
bool read_next(Machine& machine) {
    read_object(machine);
    if (machine.state.esc_flag == 0) return true;
    machine.state.esc_flag = 0;
    return false;
}

// Every object of the recovery file but the selected one, drawn and written
// to a new working file; returns the index of the selected one, or -1.
int rewrite_without_selected(Machine& machine, Point selection) {
    ProgramState& state = machine.state;
    int selected = no_object;
    while (!machine.files.at_end(input_file_number) && read_next(machine)) {
        if (selected == no_object && in_bounding_box(state, selection)) {
            selected = state.object_count;
            continue;
        }
        complete_object(machine);
        draw_object(machine);
        write_object_unsynced(machine);
    }
    if (state.object_count > 0) sync_working_file(machine);
    return selected;
}

// Objects 0 to `selected` of the recovery file read again, the last one completed.
void read_selected(Machine& machine, int selected) {
    const std::string recovery = machine.state.data_drive + recovery_file_name;
    machine.files.open(input_file_number, recovery, FileMode::input);
    for (int i = 0; i <= selected; ++i)
        read_object(machine);
    complete_object(machine);
}

void delete_recovery_file(Machine& machine) {
    const std::string recovery = machine.state.data_drive + recovery_file_name;
    try {
        at_place(Place::edit_cleanup, [&] { machine.files.remove(recovery); });
    } catch (const Failure& failure) {
        if (error_trap(machine, failure) != Resume::edit_tool_start) unexpected_resume(failure);
    }
}

}  // namespace

void move_object(Machine& machine, Point selection) {
    ProgramState& state = machine.state;
    DosFiles& files = machine.files;
    const std::string& drive = state.data_drive;
    files.rename(drive + working_file_name, drive + recovery_file_name);
    files.open(input_file_number, drive + recovery_file_name, FileMode::input);
    state.object_count = 0;
    machine.display.clear_screen();
    const int selected = rewrite_without_selected(machine, selection);
    files.close(input_file_number);
    switch_screens(machine);
    if (selected != no_object) {
        read_selected(machine, selected);
        placement_step(machine);
        files.close(input_file_number);
    }
    delete_recovery_file(machine);
}

}  // namespace dova
