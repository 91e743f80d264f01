/*
 * Draws the common text-screen frame: it clears the screen and writes the title in reversed
 * colours. It then writes the status line at row 25, adds the object count beside it only in main
 * option 1, and sets the cursor to row 3.
 */
#include "shell/title_screen.h"

#include <string>

#include "platform/decimal_text.h"

namespace dova {

namespace {

constexpr int title_column = 26;
constexpr int status_row = 25;
constexpr int object_count_column = 62;
constexpr int black = 0;
constexpr int white = 7;
constexpr int green = 2;
constexpr int option_create = 1;

// The 25-character text is padded to 51 characters, so older text on row 25 is blanked up to
// column 51.
const std::string status_text = "Press the Esc key to Exit" + std::string(26, ' ');

}  // namespace

void show_title_screen(Machine& machine) {
    Display& display = machine.display;
    display.clear_screen();

    display.set_cursor(1, title_column);
    display.set_text_colours(black, white);
    display.print("DOVA");
    display.set_text_colours(green, black);

    // Written in place: a count reaching column 80 must not scroll the screen.
    display.write_at(status_row, 1, status_text);
    if (machine.state.main_option == option_create) {
        display.write_at(status_row, object_count_column,
                         "Object count =" + screen_number_text(machine.state.object_count));
    }
    display.set_cursor(3, 1);
}

}  // namespace dova
