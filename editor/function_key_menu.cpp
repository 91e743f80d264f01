// The function-key menu of an editing run: a table of the ten functions with
// their keys, and the dispatch of F1 to F10. Esc ends the editing run; every
// other key is ignored without a beep.
#include <array>
#include <string>

#include "edit/edit_tool.h"
#include "editor/box_characters.h"
#include "editor/editor_session.h"
#include "editor/end_of_run.h"
#include "editor/help_pages.h"
#include "editor/keypad_diagram.h"
#include "graph/picture_save.h"
#include "graph/read_objects.h"
#include "graph/screen_print.h"
#include "shell/line_entry.h"
#include "shell/title_screen.h"
#include "tools/box_tool.h"
#include "tools/geom_tool.h"
#include "tools/lines_tool.h"
#include "tools/symbols_tool.h"
#include "tools/text_tool.h"

namespace dova {

namespace {

constexpr std::uint8_t esc = 27;
constexpr int function_key_base = 58;  // scan code of F1 minus 1
constexpr int function_count = 10;

using Function = void (*)(Machine&);

// F1 to F10, by the key's number.
constexpr std::array<Function, function_count + 1> functions = {
    nullptr,
    show_help_pages,
    print_screen_from_editor,
    save_screen_picture,
    read_objects_from_file,
    lines_tool,
    text_tool,
    symbols_tool,
    box_tool,
    geom_tool,
    edit_objects,
};

std::string rule(char left, char middle, char right) {
    const std::string cell(7, box::horizontal);
    return left + cell + middle + cell + right;
}

std::string cells(const char* left, const char* right) {
    return box::vertical + std::string(left) + box::vertical + right + box::vertical;
}

std::array<std::string, 16> menu_lines() {
    const std::string between = rule(box::left_tee, box::cross, box::right_tee);
    return {
        rule(box::top_left, box::top_tee, box::top_right),
        cells(" HELP  ", " PRINT ") + "   Press a function key to select an option.",
        cells("  F1   ", "  F2   "),
        between,
        cells(" BSAVE ", " FILE  "),
        cells("  F3   ", "  F4   "),
        between,
        cells(" LINES ", " TEXT  "),
        cells("  F5   ", "  F6   "),
        between,
        cells("SYMBOLS", "  BOX  "),
        cells("  F7   ", "  F8   "),
        between,
        cells(" GEOM  ", " EDIT  "),
        cells("  F9   ", "  F10  "),
        rule(box::bottom_left, box::bottom_tee, box::bottom_right),
    };
}

void show_menu(Machine& machine) {
    machine.state.esc_flag = 0;
    show_title_screen(machine);
    for (const std::string& line : menu_lines())
        machine.display.print(line, true);
    machine.state.current_object.paint_point_count = 0;
}

// Waits for F1 to F10 or Esc. Returns false when Esc ended the editing run.
bool run_chosen_function(Machine& machine) {
    for (;;) {
        const Key key = wait_for_key(machine);
        machine.state.last_key = key;
        if (key.extended) {
            const int number = key.code - function_key_base;
            if (number < 1 || number > function_count) continue;
            functions[static_cast<std::size_t>(number)](machine);
            return true;
        }
        if (key.code == esc) return !end_editing_run(machine);
    }
}

}  // namespace

void function_key_menu(Machine& machine) {
    // Built here too, for runs that reach the menu without the editor's start
    // (digitising, or a start left at the recovery question).
    build_keypad_diagram(machine.state);
    do {
        show_menu(machine);
    } while (run_chosen_function(machine));
}

}  // namespace dova
