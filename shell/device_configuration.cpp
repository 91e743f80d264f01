/*
 * Runs the equipment questions in a fixed order: drive, printer, joystick, light pen and plotter.
 * Each answer appends one character to a configuration string, which then reads as the drive
 * letter, three Y/N answers and the plotter digit, the layout write_configuration stores after its
 * kept bytes. Every answer also updates the program state at once. Settings answered before an Esc
 * therefore stay in force, but the record is not written.
 */
#include "shell/device_configuration.h"

#include <array>
#include <string>

#include "shell/configuration_record.h"
#include "shell/line_entry.h"
#include "shell/title_screen.h"

namespace dova {

namespace {

constexpr const char* drive_question =
    "Which diskette drive do you want your graph files to reside (A, B, C, or D)?";
constexpr int drive_answer_column = 78;
constexpr int plotter_question_row = 11;
constexpr int plotter_answer_column = 35;
constexpr int plotter_menu_row = 12;
constexpr int advice_row = 18;

constexpr std::array<const char*, 4> plotter_menu = {
    "0. None",
    "1. ZT 110",
    "2. ZT 220 or ZT 230",
    "3. ZT 340 or ZT 350",
};

// A one-character line entry at (row, column); false when Esc ended it.
bool answer_at(Machine& machine, int row, int column) {
    // The entry limit of 1 means only one character is kept. Enter alone leaves the text empty.
    machine.display.set_cursor(row, column);
    machine.state.entry_limit = 1;
    line_entry(machine);
    // line_entry clears the Esc flag when it starts, so the flag reflects only this entry.
    return machine.state.esc_flag == 0;
}

bool ask_drive(Machine& machine, std::string& configuration) {
    const ProgramState& state = machine.state;
    machine.display.print(drive_question);
    for (;;) {
        if (!answer_at(machine, 3, drive_answer_column)) return false;
        // This reference follows state.entered_text, which each line_entry refills, so every retry
        // sees the new answer.
        const std::string& answer = state.entered_text;
        // An empty answer or a letter outside A to D beeps and asks again at the same place.
        if (answer.size() == 1 && answer[0] >= 'A' && answer[0] <= 'D') break;
        machine.display.beep();
    }
    configuration = state.entered_text;
    // Answer "C" makes the data drive "C:".
    machine.state.data_drive = state.entered_text + ":";
    return true;
}

// A yes/no question on its row; sets the flag and appends "Y" or "N".
bool ask_yes_no(Machine& machine, int row, const char* question, int& flag, std::string& configuration) {
    machine.display.set_cursor(row, 1);
    machine.display.print(question);
    machine.state.entry_limit = 1;
    line_entry(machine);
    if (machine.state.esc_flag != 0) return false;
    // Only exactly "Y" counts as yes. Anything else, an empty answer included, sets the flag to 0
    // and writes 'N'.
    const bool yes = machine.state.entered_text == "Y";
    flag = yes ? 1 : 0;
    configuration += yes ? 'Y' : 'N';
    return true;
}

void show_light_pen_advice(Display& display) {
    display.set_cursor(advice_row, 1);
    display.print("To use the lightpen, select a bright color for the graphics screen background,");
    display.set_cursor(advice_row + 1, 1);
    display.print("viz. color 9 to 15");
}

bool ask_light_pen(Machine& machine, std::string& configuration) {
    ProgramState& state = machine.state;
    if (!ask_yes_no(machine, 9, "Do you have a lightpen (Y or N)? ", state.light_pen_flag, configuration)) {
        return false;
    }
    // Unlike read_configuration, this also switches light-pen events off for a "no".
    machine.input.light_pen_events(state.light_pen_flag != 0);
    if (state.light_pen_flag != 0) show_light_pen_advice(machine.display);
    return true;
}

void show_plotter_menu(Display& display) {
    display.set_cursor(plotter_question_row, 1);
    display.print("What plotter do you have (0 - 3):");
    for (std::size_t i = 0; i < plotter_menu.size(); ++i) {
        display.set_cursor(plotter_menu_row + static_cast<int>(i), 1);
        display.print(plotter_menu[i]);
    }
}

bool ask_plotter(Machine& machine, std::string& configuration) {
    const std::string& answer = machine.state.entered_text;
    for (;;) {
        // The menu is reprinted before each attempt.
        show_plotter_menu(machine.display);
        if (!answer_at(machine, plotter_question_row, plotter_answer_column)) return false;
        if (answer.size() == 1 && answer[0] >= '0' && answer[0] <= '3') break;
        machine.display.beep();
    }
    // The check above limits this to 0 to 3.
    machine.state.plotter_type = answer[0] - '0';
    configuration += answer;
    return true;
}

}  // namespace

void device_configuration_dialog(Machine& machine) {
    ProgramState& state = machine.state;
    std::string configuration;
    show_title_screen(machine);
    if (!ask_drive(machine, configuration)) return;
    if (!ask_yes_no(machine, 5, "Do you have a graphics printer (Y or N)? ", state.graphics_printer_flag,
                    configuration)) {
        return;
    }
    if (!ask_yes_no(machine, 7, "Do you have a joystick (Y or N)? ", state.joystick_flag, configuration)) {
        return;
    }
    if (!ask_light_pen(machine, configuration)) return;
    if (!ask_plotter(machine, configuration)) return;
    // The record is written only after the plotter answer, so an Esc anywhere before leaves it
    // unchanged.
    write_configuration(machine, configuration);
}

}  // namespace dova
