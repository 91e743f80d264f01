#include "shell/program.h"

#include <iostream>
#include <string>

#include "platform/failure.h"
#include "shell/error_trap.h"
#include "shell/line_entry.h"
#include "shell/start_up.h"
#include "shell/title_screen.h"

namespace dova {

namespace {

constexpr int option_count = 5;
constexpr int choice_column = 28;
constexpr int first_option_row = 5;

constexpr const char* option_texts[option_count] = {
    "1. Create a graph file",   "2. Send graph file(s) to a plotter", "3. Digitize a picture on a plotter",
    "4. Display graph file(s)", "5. Set up new device configuration",
};

void show_main_menu(Machine& machine) {
    machine.state.main_option = 0;
    show_title_screen(machine);
    machine.display.set_cursor(3, 1);
    machine.display.print("Select an option (1 to 5):");
    for (int i = 0; i < option_count; ++i) {
        machine.display.set_cursor(first_option_row + i, 1);
        machine.display.print(option_texts[i]);
    }
}

// The chosen option 1..5, or 0 for Esc. Wrong entries beep and are asked for
// again at the same place without redrawing the menu.
int choose_option(Machine& machine) {
    ProgramState& state = machine.state;
    for (;;) {
        machine.display.set_cursor(3, choice_column);
        state.entry_limit = 1;
        line_entry(machine);
        if (state.esc_flag != 0) return 0;
        const int choice = round_to_integer(numeric_value(state.entered_text));
        if (choice >= 1 && choice <= option_count) return choice;
        machine.display.beep();
    }
}

// A failure no option settled itself: the trap decides; only the plot job's
// way back to the main menu is a continuation here.
void run_option(Machine& machine, const MainOption& option) {
    try {
        option(machine);
    } catch (const Failure& failure) {
        switch (error_trap(machine, failure)) {
            case Resume::main_menu:
                return;
            default:
                unexpected_resume(failure);
        }
    }
}

void main_menu(Machine& machine, const MainOptions& options) {
    for (;;) {
        show_main_menu(machine);
        const int choice = choose_option(machine);
        if (choice == 0) return;
        machine.state.object_count = 0;
        machine.state.main_option = choice;
        if (options[static_cast<std::size_t>(choice)]) {
            run_option(machine, options[static_cast<std::size_t>(choice)]);
        }
    }
}

// The whole run under the error trap: a failure that reaches this level has
// no continuation left and ends the program.
int run_trapped(Machine& machine, const MainOptions& options) {
    try {
        if (start_up(machine)) {
            main_menu(machine, options);
            machine.display.clear_screen();
        }
        return 0;
    } catch (const Failure& failure) {
        error_trap(machine, failure);
        unexpected_resume(failure);
    }
}

void report_fatal(Machine& machine, const Failure& failure) {
    const std::string report =
        std::string(error_message(failure.code())) + " in " + place_name(failure.place());
    machine.display.print(report, true);
    machine.display.events().status(report);
    std::cerr << report << '\n';
}

}  // namespace

int run_program(Machine& machine, const MainOptions& options) {
    try {
        return run_trapped(machine, options);
    } catch (const FatalError& fatal) {
        report_fatal(machine, fatal.failure);
        return 1;
    }
}

}  // namespace dova
