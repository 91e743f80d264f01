// Main option 4. The typed name is first tried as a graph list file; each
// graph file is then drawn on a clear graphics screen and the option waits
// for a key before the next one. With two displays the wait shows its
// instructions on the text display; with one display it waits silently on
// the picture.
#include "graph/display_option.h"

#include <optional>
#include <string>

#include "graph/draw_object.h"
#include "graph/graph_file.h"
#include "graph/graph_list.h"
#include "graph/screen_print.h"
#include "platform/failure.h"
#include "shell/error_trap.h"
#include "shell/line_entry.h"
#include "shell/screen_switch.h"
#include "shell/title_screen.h"

namespace dova {

namespace {

constexpr int prompt_row = 3;
constexpr int entry_column = 50;
constexpr int name_entry_limit = 8;
constexpr int two_displays = 0;
constexpr std::uint8_t enter = 13;
constexpr std::uint8_t esc = 27;
constexpr Key print_key = Key::scan(60);  // F2

// Steps 1 to 3: the name, and the graph list it names if there is one.
// Returns false when the user left with Esc.
bool ask_for_name(Machine& machine, std::string& name, std::optional<GraphListItems>& list) {
    ProgramState& state = machine.state;
    show_title_screen(machine);
    machine.display.set_cursor(prompt_row, 1);
    machine.display.print("Enter graph(.GRF) or graph list(.GFL) file name:", true);
    for (;;) {
        machine.display.set_cursor(prompt_row, entry_column);
        state.entry_limit = name_entry_limit;
        line_entry(machine);
        if (state.esc_flag != 0) return false;
        name = state.entered_text;
        if (name.empty()) return true;
        try {
            list.emplace(open_graph_list(machine, name));
            return true;
        } catch (const Failure& failure) {
            switch (error_trap(machine, failure)) {
                case Resume::no_graph_list:
                    return true;
                case Resume::list_name_prompt:
                    break;
                default:
                    unexpected_resume(failure);
            }
        }
    }
}

// Steps e and f: F2 prints a picture drawn without error; Enter goes on, Esc
// ends the option (Esc flag set); any other key is ignored. With one display
// the picture shows no instructions, so the keys go in the status line; a
// print's own line stays after the wait.
void wait_after_file(Machine& machine) {
    ProgramState& state = machine.state;
    if (state.screen_state == two_displays) {
        switch_screens(machine);
        show_title_screen(machine);
        machine.display.print("Press the Enter key to continue,", true);
        if (state.esc_flag == 0) {
            machine.display.print("or press the F2 key to print the graph on the graphics printer.", true);
        }
    } else {
        machine.display.events().status(state.esc_flag == 0 ? "Enter next, F2 print, Esc menu"
                                                            : "Enter next, Esc menu");
    }
    bool printed = false;
    for (;;) {
        const Key key = wait_for_key(machine);
        state.last_key = key;
        if (state.esc_flag == 0 && key == print_key) {
            print_screen_from_display(machine);
            printed = true;
            continue;
        }
        state.esc_flag = 0;
        if (key == Key::character(esc)) state.esc_flag = 1;
        if (key == Key::character(esc) || key == Key::character(enter)) {
            if (!printed && state.screen_state != two_displays) machine.display.events().status("");
            return;
        }
    }
}

// Step g: a clear graphics screen for the next file.
void clear_for_next_file(Machine& machine) {
    if (machine.state.screen_state == two_displays) {
        switch_screens(machine);
    } else {
        machine.display.clear_screen();
    }
}

}  // namespace

DisplayedFile draw_graph_file(Machine& machine, std::string_view name) {
    DosFiles& files = machine.files;
    try {
        const std::string file_name = graph_file_name(machine.state, name);
        at_place(Place::listed_file_open, [&] { files.open(input_file_number, file_name, FileMode::input); });
    } catch (const Failure& failure) {
        if (error_trap(machine, failure) != Resume::displayed_file_end) unexpected_resume(failure);
        if (files.is_open(input_file_number)) files.close(input_file_number);
        return DisplayedFile::not_opened;
    }
    do {
        read_object(machine);
        if (machine.state.esc_flag != 0) break;
        draw_object(machine);
    } while (!files.at_end(input_file_number));
    files.close(input_file_number);
    return machine.state.esc_flag != 0 ? DisplayedFile::incorrect_record : DisplayedFile::drawn;
}

void display_graph_files(Machine& machine) {
    ProgramState& state = machine.state;
    std::string name;
    std::optional<GraphListItems> list;
    if (!ask_for_name(machine, name, list)) return;

    state.current_tool = 0;
    switch_screens(machine);
    for (;;) {
        if (list) {
            if (list->at_end()) break;
            name = list->next();
        }
        draw_graph_file(machine, name);
        wait_after_file(machine);
        clear_for_next_file(machine);
        if (state.esc_flag != 0 || !list) break;
    }
    if (machine.files.is_open(graph_list_file_number)) machine.files.close(graph_list_file_number);
    switch_screens(machine);
}

}  // namespace dova
