// The program's one global state: every field the dialogues, tools and
// devices share, under the names the rest of the code uses for them.
// Integers are 16-bit signed values kept in int.
#pragma once

#include <array>
#include <string>

#include "graph/current_object.h"
#include "platform/display.h"
#include "platform/input_devices.h"
#include "tools/font.h"
#include "tools/library_file.h"
#include "tools/point_list.h"

namespace dova {

inline constexpr int instruction_line_count = 21;

// Values of the current tool: the function key that started it, or 0 while
// objects are read from a file.
namespace tool {
inline constexpr int reading = 0;
inline constexpr int lines = 5;
inline constexpr int text = 6;
inline constexpr int symbols = 7;
inline constexpr int box = 8;
inline constexpr int geom = 9;
inline constexpr int edit = 10;
}  // namespace tool
inline constexpr int max_symbol_groups = 6;

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(Point, Point) = default;
};

struct ProgramState {
    // Configuration (start-up, device configuration dialog).
    std::string data_drive = "A:";
    int graphics_printer_flag = 0;
    int joystick_flag = 0;
    int light_pen_flag = 0;
    int plotter_type = 0;
    // Plot jobs: the colour of the pen the user was last asked to put into pen
    // holder 2; plotter type 3 keeps it from one job to the next.
    int holder2_colour = 0;
    // Group table: entry 0 the number of groups, entries 1..6 their index records.
    std::array<int, max_symbol_groups + 1> group_table{};

    int main_option = 0;
    int object_count = 0;

    // Editor session: set at the first start of the editor in a program run;
    // the end of an editing run notes that it closed the working file; the
    // help page being shown.
    int editor_started_flag = 0;
    int working_file_closed_flag = 0;
    int help_page = 1;

    // Screens: 0 two displays, 1 one display showing text, 2 showing graphics.
    int screen_state = 1;
    int background_colour = 9;
    int palette = 1;
    int snapshot_request = 0;
    ImageArray screen_snapshot;  // 16,004 bytes once taken

    // Line entry and key translation.
    int entry_limit = 0;
    std::string entered_text;
    Key last_key;
    int esc_flag = 0;
    int lowercase_flag = 0;
    std::string input_file_name;

    // Help texts a tool shows on the text screen.
    std::array<std::string, instruction_line_count> instruction_lines;
    int last_instruction_line = 8;
    std::array<std::string, 9> keypad_diagram;

    int current_tool = tool::reading;

    // The arrow loop. The arrow position is the top-left corner of the moving
    // image, kept between 0 and the arrow limits; the chosen point is where the
    // image was last drawn (the arrow tip once a point has been taken).
    Point arrow_position;
    Point chosen_point{100, 60};
    Point arrow_limits{319, 199};
    int arrow_orientation = 0;  // 0 object image, 1..4 arrow tip corner, 5 not yet chosen
    int arrow_step = 1;
    int arrow_drawn_flag = 0;   // the moving image is on the screen at the chosen point
    int move_pending_flag = 0;  // a move typed but not yet drawn
    Point object_extent;        // width - 1 and height - 1 of a captured object image
    ImageArray moving_image;
    int current_colour = 3;
    Point joystick_centre;

    // Drawing tools: the point list (also the paint points from entry 101),
    // the loaded font and the index of the loaded symbol group.
    PointList point_list;
    LoadedFont loaded_font;
    GroupIndex group_index;

    // The current graph object (its origin, colour, background colour and
    // palette are chosen_point, current_colour, background_colour and palette).
    CurrentObject current_object;
    // The background colour and palette last put on the graphics screen by
    // object drawing or the arrow's colour keys.
    int applied_background_colour = 0;
    int applied_palette = 0;
};

}  // namespace dova
