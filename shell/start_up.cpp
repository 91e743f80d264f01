/*
 * Runs the program's start: it records the joystick's rest position as its centre, picks one or
 * two displays from the equipment byte, sets the starting colours and shows the title picture. It
 * then loops until the library file opens or the user gives up with Esc, and finally reads the
 * configuration. An opening failure goes through the error trap, whose library_prompt answer sends
 * the loop to the diskette prompt.
 */
#include "shell/start_up.h"

#include "platform/failure.h"
#include "platform/picture_file.h"
#include "shell/configuration_record.h"
#include "shell/error_trap.h"
#include "shell/line_entry.h"
#include "shell/screen_switch.h"
#include "shell/title_screen.h"

namespace dova {

namespace {

constexpr const char* title_picture_name = "DOVA.PIC";
constexpr const char* library_prompt_text =
    "Insert VIVOROR diskette in drive A:, then press the Enter key to continue";

// A monochrome adapter that is active at start means two displays (state 0); otherwise the colour
// display is set to 80-column text (state 1).
void choose_displays(Machine& machine) {
    const std::uint8_t byte = machine.display.equipment_byte();
    if ((byte & equipment_display_mask) == equipment_monochrome) {
        machine.state.screen_state = 0;
    } else {
        machine.display.select_text_screen(80);
        machine.state.screen_state = 1;
    }
}

void set_start_colours(ProgramState& state) {
    state.background_colour = 9;
    state.palette = 1;
    state.chosen_point = {100, 60};
    state.current_colour = 3;
}

// The title keeps palette 1; palette 0 applies from the next switch on.
void show_title_picture(Machine& machine) {
    switch_screens(machine);
    machine.state.palette = 0;
    load_picture(machine.files, title_picture_name, machine.display.adapter().colour.memory);
    wait_for_key(machine);
    switch_screens(machine);
}

bool library_present(Machine& machine) {
    // Opening is only a presence test, so the file is closed at once; the open is tagged with
    // Place::library_check for the error trap.
    try {
        at_place(Place::library_check,
                 [&] { machine.files.open(library_file_number, library_file_name, FileMode::input); });
        machine.files.close_all();
        return true;
    } catch (const Failure& failure) {
        switch (error_trap(machine, failure)) {
            case Resume::library_prompt:
                return false;
            default:
                unexpected_resume(failure);
        }
    }
}

// False when the user pressed Esc instead of inserting the diskette.
bool ask_for_library(Machine& machine) {
    show_title_screen(machine);
    machine.display.print(library_prompt_text);
    machine.display.set_cursor(4, 1);
    machine.state.entry_limit = 1;
    line_entry(machine);
    if (machine.state.esc_flag == 0) return true;
    machine.display.clear_screen();
    return false;
}

}  // namespace

bool start_up(Machine& machine) {
    machine.display.clear_screen();
    const JoystickPosition rest = machine.input.joystick();
    machine.state.joystick_centre = {rest.x, rest.y};
    choose_displays(machine);
    set_start_colours(machine.state);
    show_title_picture(machine);

    // Each failed check shows the prompt. Esc there ends start-up with false, and Enter checks
    // again.
    while (!library_present(machine)) {
        if (!ask_for_library(machine)) return false;
    }
    read_configuration(machine);
    return true;
}

}  // namespace dova
