// The LINES tool: D draws a line from the previous point to the arrow, M moves
// there, U takes back the last point and Enter hands the figure, converted to
// relative outline strings, to the placement step. The tool then starts the
// next figure, until Esc.
#include "tools/lines_tool.h"

#include <array>

#include "edit/placement_step.h"
#include "editor/arrow.h"
#include "editor/tool_title.h"
#include "graph/current_object.h"
#include "platform/decimal_text.h"
#include "shell/instructions.h"
#include "shell/screen_switch.h"
#include "tools/shape_interpreter.h"

namespace dova {

namespace {

constexpr std::uint8_t enter = 13;

constexpr std::array<const char*, 17> lines_instructions = {
    "Step 1: Use the numeric keypad to move the arrow on the",
    "        graphics screen and press the",
    "",
    "        D key to define one end of a line",
    "",
    "",
    "Step 2: Use the numeric keypad to move the other arrow on the",
    "        graphics screen and press the",
    "",
    "        D key to draw up to that point",
    "        M key to move to that point",
    "        U key to undo the previous draw or move",
    "",
    "",
    "Step 3: Repeat Step 2 until all lines are drawn, then press the",
    "",
    "        Enter key",
};

// Copies the 17 instruction lines into the state and records 16 as the index of the last one.
void fill_instructions(ProgramState& state) {
    for (std::size_t i = 0; i < lines_instructions.size(); ++i)
        state.instruction_lines[i] = lines_instructions[i];
    state.last_instruction_line = static_cast<int>(lines_instructions.size()) - 1;
}

std::string point_text(const PointList& points, int i) {
    const auto at = static_cast<std::size_t>(i);
    return decimal_text(points.x[at]) + "," + decimal_text(points.y[at]);
}

// Converts a copy, because convert_point_list writes the bounding-box corner into entry 0 of the
// list it is given. The figure fits while its outline string count does not exceed
// max_string_index.
bool outline_fits(const PointList& points) {
    PointList candidate = points;
    return static_cast<int>(convert_point_list(candidate).strings.size()) <= max_string_index;
}

// A move draws the zero-length line R0 at the new point, which leaves a single dot. A draw jumps
// to the previous point without drawing and then draws a line to the new one.
void draw_preview(Machine& machine, bool move) {
    const PointList& points = machine.state.point_list;
    const int n = points.count;
    if (move) {
        draw_shape(machine, "BM" + point_text(points, n) + "R0");
    } else {
        draw_shape(machine, "BM" + point_text(points, n - 1) + "M" + point_text(points, n));
    }
}

void put_back_picture(Machine& machine) {
    machine.display.clear_screen();
    put_back_screen_snapshot(machine);
}

// U: the last point goes; the figure is drawn again from the first point.
void undo_point(Machine& machine) {
    // The first point cannot be taken back. The replay starts from a picture restored to its
    // snapshot, so every preview line is gone. Each point is then drawn again in order, with moves
    // prefixed by B.
    ProgramState& state = machine.state;
    PointList& points = state.point_list;
    if (points.count <= 1) return;
    --points.count;
    put_back_picture(machine);
    for (int j = 1; j <= points.count; ++j) {
        const bool move = points.pen[static_cast<std::size_t>(j)] == pen_move;
        draw_shape(machine, std::string(move ? "B" : "") + "M" + point_text(points, j));
    }
    const auto last = static_cast<std::size_t>(points.count);
    state.chosen_point = {points.x[last], points.y[last]};
    // A trailing move drew nothing in the replay, so mark_a_point is called for it.
    if (points.pen[last] == pen_move) mark_a_point(machine);
}

// Esc, or Enter with a single point: the figure leaves no trace.
void abandon_figure(Machine& machine) {
    put_back_picture(machine);
    end_a_tool(machine);
}

enum class FigureEnd { finished, abandoned };

FigureEnd collect_points(Machine& machine) {
    ProgramState& state = machine.state;
    PointList& points = state.point_list;
    for (;;) {
        take_a_point(machine);
        if (state.esc_flag != 0) return FigureEnd::abandoned;
        // Extended keys count as 0, so only plain U, M, D and Enter act. Any other key just asks
        // for another point.
        const std::uint8_t key = state.last_key.extended ? 0 : state.last_key.code;
        if (key == 'U') {
            undo_point(machine);
        } else if (key == enter) {
            return points.count < 2 ? FigureEnd::abandoned : FigureEnd::finished;
        } else if (key == 'M' || key == 'D') {
            append_point(machine, static_cast<char>(key));
            // A refused point leaves the count unchanged. Reaching 400 points ends the figure as
            // if Enter had been pressed.
            if (points.count >= max_points) return FigureEnd::finished;
        }
    }
}

}  // namespace

bool append_point(Machine& machine, char key) {
    ProgramState& state = machine.state;
    PointList& points = state.point_list;
    // The list is kept as it was so that a refused point can be undone in one assignment.
    const PointList before = points;
    const bool replace =
        key == 'M' && points.count >= 1 && points.pen[static_cast<std::size_t>(points.count)] == pen_move;
    // An M after a move overwrites that move instead of adding a point. For example, a list
    // holding only M(10,10) followed by M at (20,20) still has one point, now at (20,20).
    if (!replace) ++points.count;
    const bool move = key == 'M' || points.count == 1;
    const auto n = static_cast<std::size_t>(points.count);
    points.x[n] = state.chosen_point.x;
    points.y[n] = state.chosen_point.y;
    points.pen[n] = move ? pen_move : pen_draw;
    if (points.count >= 2 && !outline_fits(points)) {
        points = before;
        machine.display.beep();
        return false;
    }
    state.arrow_drawn_flag = 0;
    draw_preview(machine, move);
    return true;
}

void make_drawing_object(ProgramState& state) {
    // convert_point_list also stores the corner in entry 0 of the state's list, and the object is
    // placed from that corner. Example: M(10,20) then D(30,5) gives corner (10,5), width 20 and
    // height 15. The single string is "BD15M+20,-15".
    const ConvertedOutline outline = convert_point_list(state.point_list);
    CurrentObject& object = state.current_object;
    object.kind = "D";
    state.chosen_point = {outline.origin_x, outline.origin_y};
    object.width = outline.width;
    object.height = outline.height;
    object.string_count = static_cast<int>(outline.strings.size());
    // String 0 stays empty and the outline strings fill entries 1 onward.
    object.strings[0].clear();
    for (std::size_t i = 0; i < outline.strings.size(); ++i)
        object.strings[i + 1] = outline.strings[i];
    object.scale_field = 4;
    object.paint_point_count = 0;
}

void lines_tool(Machine& machine) {
    ProgramState& state = machine.state;
    for (;;) {
        fill_instructions(state);
        state.current_tool = tool::lines;
        announce_tool(machine, "LINES");
        show_instructions_if_two_displays(machine);
        start_a_tool(machine);
        if (state.esc_flag != 0) {
            end_a_tool(machine);
            return;
        }
        // The interpreter scales displacements by S/4, so S4 draws one unit per pixel, which
        // matches the object's scale field of 4.
        draw_shape(machine, "S4");
        // The point where start_a_tool left the arrow becomes point 1, always as a move.
        state.point_list.count = 1;
        state.point_list.pen[1] = pen_move;
        state.point_list.x[1] = state.chosen_point.x;
        state.point_list.y[1] = state.chosen_point.y;
        // Abandoning, through Esc or Enter with fewer than two points, ends the whole tool. A
        // finished figure is placed, and then the loop starts the next figure.
        if (collect_points(machine) == FigureEnd::abandoned) {
            abandon_figure(machine);
            return;
        }
        make_drawing_object(state);
        switch_screens(machine);
        placement_step(machine);
    }
}

}  // namespace dova
