// F4: objects of an input graph file brought into the drawing in batches. Of
// a batch of n objects the first n - 1 go into the working file as stored and
// the n-th is offered in the placement step; a skip passes over objects and
// offers the next one. Batches follow until the file ends or Esc.
#include "graph/read_objects.h"

#include <string>

#include "edit/placement_step.h"
#include "graph/draw_object.h"
#include "graph/graph_file.h"
#include "shell/input_graph_file.h"
#include "shell/line_entry.h"
#include "shell/screen_switch.h"
#include "shell/title_screen.h"
#include "tools/text_placement.h"

namespace dova {

namespace {

constexpr int read_row = 5;
constexpr int skip_row = 6;
constexpr int read_column = 37;
constexpr int skip_column = 40;
constexpr int count_limit = 3;
constexpr int message_row = 2;
constexpr int int16_min = -32768;
constexpr int int16_max = 32767;

enum class BatchEnd { next_batch, file_ended, incorrect_record, esc };

// A count typed at (row, column): false for Esc. A value beyond 16 bits (an
// exponent such as 9E9 fits the three characters) beeps and is asked again.
bool enter_count(Machine& machine, int row, int column, int& count) {
    ProgramState& state = machine.state;
    for (;;) {
        machine.display.set_cursor(row, column);
        state.entry_limit = count_limit;
        line_entry(machine);
        if (state.esc_flag != 0) return false;
        const double value = numeric_value(state.entered_text);
        if (value > int16_min - 0.5 && value < int16_max + 0.5) {
            count = round_to_integer(value);
            return true;
        }
        machine.display.beep();
    }
}

// n > 0 objects to read, or -n objects to skip first; false for Esc.
bool ask_counts(Machine& machine, int& n) {
    Display& display = machine.display;
    display.set_cursor(read_row, 1);
    display.print("Enter number of objects to be read:", true);
    display.print("Enter number of objects to be skipped:", true);
    for (;;) {
        if (!enter_count(machine, read_row, read_column, n)) return false;
        if (n > 0) return true;
        int skipped = 0;
        if (!enter_count(machine, skip_row, skip_column, skipped)) return false;
        if (skipped != int16_min) {
            n = -skipped;
            if (n <= 0) return true;
        }
    }
}

void show_picture_so_far(Machine& machine) {
    switch_screens(machine);
    put_back_screen_snapshot(machine);
}

// Reads the next object, completed; false at an incorrect record.
bool read_next(Machine& machine) {
    read_object(machine);
    return machine.state.esc_flag == 0;
}

void offer_in_placement_step(Machine& machine) {
    // A text object is placed as the TEXT tool places its lines.
    if (machine.state.current_object.kind == "W") {
        place_text_object(machine);
    } else {
        placement_step(machine);
    }
}

bool input_ended(Machine& machine) {
    return machine.files.at_end(input_graph_file_number);
}

// Passes over -n objects; false when the file ends first or a record is
// incorrect (`end` says which).
bool skip_objects(Machine& machine, int n, BatchEnd& end) {
    for (int dropped = 0; dropped < -n; ++dropped) {
        if (input_ended(machine)) {
            end = BatchEnd::file_ended;
            return false;
        }
        if (!read_next(machine)) {
            end = BatchEnd::incorrect_record;
            return false;
        }
    }
    return true;
}

// One batch: the objects before the last go straight into the working file,
// the last is offered in the placement step. The objects written unchanged
// stay in the input file, so they are synced once, when the batch has written
// its last one, rather than each on its own.
BatchEnd run_batch(Machine& machine, int n) {
    ProgramState& state = machine.state;
    if (n > 1) show_picture_so_far(machine);
    if (n <= 0) {
        BatchEnd end = BatchEnd::next_batch;
        if (!skip_objects(machine, n, end)) return end;
        n = 1;
    }
    bool unsynced = false;
    for (;;) {
        if (!read_next(machine)) {
            if (unsynced) sync_working_file(machine);
            return BatchEnd::incorrect_record;
        }
        if (n > 1) {
            draw_object(machine);
            write_object_unsynced(machine);
            unsynced = true;
        } else {
            offer_in_placement_step(machine);
        }
        --n;
        const bool ended = input_ended(machine);
        if (unsynced && (n == 1 || ended)) {
            sync_working_file(machine);
            unsynced = false;
        }
        if (n == 1 || (n > 1 && ended)) switch_screens(machine);
        if (ended || n == 0) break;
    }
    show_title_screen(machine);
    machine.display.print("Input graph file name = " + state.input_file_name, true);
    return input_ended(machine) ? BatchEnd::file_ended : BatchEnd::next_batch;
}

BatchEnd run_batches(Machine& machine) {
    for (;;) {
        int n = 0;
        if (!ask_counts(machine, n)) return BatchEnd::esc;
        const BatchEnd end = run_batch(machine, n);
        if (end != BatchEnd::next_batch) return end;
    }
}

// The last message stays until Esc; Enter does not end the wait.
void wait_for_esc(Machine& machine) {
    machine.display.beep();
    machine.state.entry_limit = 0;
    line_entry(machine);
}

}  // namespace

void read_objects_from_file(Machine& machine) {
    ProgramState& state = machine.state;
    ask_for_input_graph_file_with_title(machine);
    if (state.esc_flag != 0) return;
    const BatchEnd end = run_batches(machine);
    const bool on_graphics = machine.display.graphics_shown();
    switch (end) {
        case BatchEnd::file_ended:
            machine.display.set_cursor(message_row, 1);
            machine.display.print("End of input graph file");
            wait_for_esc(machine);
            break;
        case BatchEnd::incorrect_record:
            // The error trap left the cursor on the message row, over the
            // picture when a batch of more than one was being read; the menu
            // then needs the text screen back.
            machine.display.print("Your input graph file has incorrect record");
            wait_for_esc(machine);
            if (on_graphics) switch_screens(machine);
            break;
        case BatchEnd::esc:
        case BatchEnd::next_batch:
            break;
    }
    machine.files.close(input_graph_file_number);
}

}  // namespace dova
