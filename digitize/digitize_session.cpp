// The digitize session. HP-GL plotters are asked for each point with "DP;"
// (the plotter waits for its ENTER button) and "OD;" when the user presses E;
// type-2 plotters with "?" and "0" when the user presses D or M. The replies
// become screen points (digitize/digitizer_reply.h) that the LINES tool's
// point append adds to the point list and draws; at the end the point-list
// conversion makes the drawing object that starts a new editing run.
#include "digitize/digitize_session.h"

#include <array>
#include <optional>
#include <string>

#include "digitize/digitizer_reply.h"
#include "editor/editor_session.h"
#include "graph/graph_file.h"
#include "platform/decimal_text.h"
#include "plotter/plotter_link.h"
#include "shell/line_entry.h"
#include "shell/screen_switch.h"
#include "shell/title_screen.h"
#include "tools/lines_tool.h"
#include "tools/shape_interpreter.h"

namespace dova {

namespace {

constexpr int two_displays = 0;

constexpr std::array<const char*, 3> hpgl_steps = {
    "1. Position the digitizing sight and set it to pen up or pen down status.",
    "2. Press the ENTER button on the plotter.",
    "3. Press the E key on the keyboard to enter a point.",
};

constexpr std::array<const char*, 4> type2_steps = {
    "1. Position the digitizing sight.",
    "2. Press the DIGITIZE button on the plotter.",
    "3. Press the D key on the keyboard to draw up to the new point,",
    "      or the M key on the keyboard to move to the new point,",
};

constexpr std::array<const char*, 4> closing_steps = {
    "      or the U key on the keyboard to undo the previous point.",
    "",
    "Repeat the above steps until all points are digitized, then press",
    "the w key on the keyboard to write onto the temporary graph file.",
};

enum class Ending { write, abandon };

// One session from the opening of the link to its closing. The link and all
// files are closed however the session ends, Ctrl+Break (SerialBreak) included.
class DigitizeSession {
public:
    DigitizeSession(Machine& machine, bool& graphics_shown)
        : machine_(machine),
          state_(machine.state),
          hpgl_(speaks_hpgl(machine.state.plotter_type)),
          link_(machine.serial, machine.state.plotter_type),
          graphics_shown_(graphics_shown) {}

    ~DigitizeSession() {
        machine_.display.events().status("");  // the port may leave a line of its own on closing
        link_.close();
        machine_.files.close_all();
    }

    DigitizeSession(const DigitizeSession&) = delete;
    DigitizeSession& operator=(const DigitizeSession&) = delete;

    Ending run() {
        show_title_screen(machine_);
        link_.open();
        state_.point_list.count = 0;
        state_.point_list.pen[0] = pen_move;
        show_point_count();
        show_instructions();
        switch_screens(machine_);
        graphics_shown_ = true;
        if (hpgl_) {
            take_hpgl_points();
            link_.send_line("DC;");
        } else {
            take_type2_points();
        }
        return state_.esc_flag != 0 ? Ending::abandon : Ending::write;
    }

private:
    void show_instructions() {
        Display& display = machine_.display;
        if (hpgl_) {
            link_.send_line("SC0,319,0,199");
            for (const char* line : hpgl_steps)
                display.print(line, true);
        } else {
            for (const char* line : type2_steps)
                display.print(line, true);
        }
        for (const char* line : closing_steps)
            display.print(line, true);
        if (state_.screen_state == two_displays) return;
        display.print("", true);
        display.print("Press any key to continue");
        state_.entry_limit = 1;
        line_entry(machine_);  // Esc here ends the session at the loop's next look at the flag
    }

    // The key as the loops examine it: a translated one-character key; 0 for
    // an extended key.
    char examined(Key key) {
        state_.last_key = key;
        translate_key(state_);
        return state_.last_key.extended ? '\0' : static_cast<char>(state_.last_key.code);
    }

    // "DP;", then keys without waiting: E takes the point the plotter reports,
    // U takes one back and asks again, W or Esc ends.
    void take_hpgl_points() {
        for (;;) {
            link_.send_line("DP;");
            for (;;) {
                const std::optional<Key> key = machine_.input.read_key();
                const char letter = key ? examined(*key) : '\0';
                if (state_.esc_flag != 0 || letter == 'W') return;
                if (letter == 'U') {
                    undo_point();
                    break;
                }
                if (letter != 'E') continue;
                link_.send_line("OD;");
                const std::vector<std::string> reply = link_.read_items(3);
                add_point(reply[2] == "0" ? 'M' : 'D', hpgl_reply_point(reply[0], reply[1]));
                if (state_.point_list.count >= max_points) return;
                break;
            }
        }
    }

    // "?", then the first of D, M, U or W; every one but U asks for the point
    // with "0". Esc counts only at that next request.
    void take_type2_points() {
        for (;;) {
            link_.send_line("?");
            char letter = '\0';
            while (letter != 'U' && letter != 'W' && letter != 'M' && letter != 'D')
                letter = examined(wait_for_key(machine_));
            if (letter == 'U') {
                undo_point();
                continue;
            }
            link_.send_line("0");
            const std::string reply = link_.read_item();
            if (letter == 'W' || state_.esc_flag != 0) return;
            add_point(letter, type2_reply_point(reply));
            if (state_.point_list.count >= max_points) return;
        }
    }

    void add_point(char mode, Point point) {
        state_.chosen_point = point;
        append_point(machine_, mode);
        show_point_count();
    }

    // U: the last point goes and the rest are drawn again on a cleared screen.
    void undo_point() {
        PointList& points = state_.point_list;
        if (points.count <= 1) return;
        --points.count;
        machine_.display.clear_screen();
        for (std::size_t j = 1; j <= static_cast<std::size_t>(points.count); ++j) {
            const std::string prefix = points.pen[j] == pen_move ? "BM" : "M";
            draw_shape(machine_, prefix + decimal_text(points.x[j]) + "," + decimal_text(points.y[j]));
        }
        show_point_count();
    }

    // "DIGITIZE HP-GL - 3 points" in the window title.
    void show_point_count() {
        const int count = state_.point_list.count;
        machine_.display.events().status(std::string("DIGITIZE ") + (hpgl_ ? "HP-GL" : "type 2") + " - " +
                                         std::to_string(count) + (count == 1 ? " point" : " points"));
    }

    Machine& machine_;
    ProgramState& state_;
    bool hpgl_;
    PlotterLink link_;
    bool& graphics_shown_;
};

// The object of a session ended with W before any point: a drawing without
// outline at the screen's corner.
void make_empty_drawing(ProgramState& state) {
    CurrentObject& object = state.current_object;
    object.kind = "D";
    state.chosen_point = {0, 0};
    object.width = 0;
    object.height = 0;
    object.string_count = 1;
    object.strings[0].clear();
    object.strings[1].clear();
    object.scale_field = 4;
    object.paint_point_count = 0;
}

// The points become the first object of a new editing run, which goes on at
// the function-key menu.
void reopen_working_file(Machine& machine) {
    const std::string name = machine.state.data_drive + working_file_name;
    machine.files.open(working_file_number, name, FileMode::append);
}

void write_digitized_object(Machine& machine) {
    ProgramState& state = machine.state;
    if (state.point_list.count == 0) {
        make_empty_drawing(state);
    } else {
        make_drawing_object(state);
    }
    write_object(machine);
    state.arrow_position.y = state.chosen_point.y + state.current_object.height;
    switch_screens(machine);
    function_key_menu(machine);
}

}  // namespace

void digitize_session(Machine& machine) {
    if (machine.state.plotter_type == plotter_type::none) return;
    // The digitised object starts an editing run, and the first object of a
    // run empties the working file and deletes the recovery file: work an
    // earlier run left behind is offered first, as main option 1 does.
    if (!start_editing_once(machine)) return;
    const bool recovered = machine.state.object_count != 0;
    bool graphics_shown = false;
    Ending ending = Ending::abandon;
    try {
        ending = DigitizeSession(machine, graphics_shown).run();
    } catch (const SerialBreak&) {
        machine.display.beep();  // Ctrl+Break while the link waited: nothing is written
    }
    // The session closed all files; a run that took recovered objects goes on
    // appending to its working file, with or without a digitised object.
    if (recovered) reopen_working_file(machine);
    if (ending == Ending::write) return write_digitized_object(machine);
    if (graphics_shown) switch_screens(machine);
    if (recovered) function_key_menu(machine);
}

}  // namespace dova
