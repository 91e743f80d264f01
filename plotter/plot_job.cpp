// The plot job: orientation, graph file(s), velocity, then every object of
// the file(s) through the translator of the plotter's language, with the pen
// changes an HP-GL plotter with two pen holders needs, and the end sequence.
#include "plotter/plot_job.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>

#include "graph/graph_file.h"
#include "platform/decimal_text.h"
#include "plotter/hpgl_translator.h"
#include "plotter/layout.h"
#include "plotter/plot_object_of.h"
#include "plotter/plotter_link.h"
#include "plotter/prepare_object.h"
#include "plotter/type2_translator.h"
#include "shell/error_trap.h"
#include "shell/input_graph_file.h"
#include "shell/line_entry.h"
#include "shell/title_screen.h"

namespace dova {

namespace {

constexpr std::uint8_t enter_key = 13;
constexpr std::uint8_t backspace_key = 8;
constexpr int blinking_yellow = 23;
constexpr int normal_foreground = 7;

enum class Ending { finished, cancelled };

// Closes the link and every file however the job ends, and clears the
// progress line in the window title.
class JobResources {
public:
    JobResources(Machine& machine, PlotterLink& link) : machine_(machine), link_(link) {}
    ~JobResources() {
        machine_.display.events().status("");  // the port may leave a line of its own on closing
        link_.close();
        machine_.files.close_all();
    }
    JobResources(const JobResources&) = delete;
    JobResources& operator=(const JobResources&) = delete;

private:
    Machine& machine_;
    PlotterLink& link_;
};

// Step 2: "H" or "V"; nothing for Esc.
std::optional<int> ask_orientation(Machine& machine) {
    ProgramState& state = machine.state;
    for (;;) {
        show_title_screen(machine);
        machine.display.print("Horizontal or Vertical output (H or V): ");
        state.entry_limit = 1;
        line_entry(machine);
        if (state.esc_flag != 0) return std::nullopt;
        if (state.entered_text == "H") return layout::horizontal;
        if (state.entered_text == "V") return layout::vertical_single;
        machine.display.beep();
    }
}

// True when name can be a graph file name on the data drive; otherwise the
// error trap says "Bad file name" as it does at the input graph file prompt.
bool graph_file_name_accepted(Machine& machine, const std::string& name) {
    try {
        at_place(Place::input_file_open,
                 [&] { machine.files.host_path(machine.state.data_drive + name + ".GRF"); });
    } catch (const Failure& failure) {
        if (error_trap(machine, failure) != Resume::input_file_prompt) unexpected_resume(failure);
        return false;
    }
    return true;
}

// Step 5: the optional second file of a vertical job; false for Esc. A name
// the file system refuses is asked for again, as the first file's is; the file
// itself is opened only when the first picture is done.
bool ask_second_file(Machine& machine, std::string& second_name) {
    ProgramState& state = machine.state;
    for (;;) {
        machine.display.set_cursor(6, 1);
        machine.display.print("Enter second input graph file name (optional): ");
        state.entry_limit = 8;
        line_entry(machine);
        if (state.esc_flag != 0) return false;
        if (state.entered_text.empty() || graph_file_name_accepted(machine, state.entered_text)) break;
    }
    second_name = state.entered_text;
    return true;
}

// Step 7: the velocity line "VS" + the typed text; false for Esc. The value is
// checked as a real number, so that a long number is asked again like any
// other value out of range.
bool ask_velocity(Machine& machine, PlotterLink& link, int maximum) {
    ProgramState& state = machine.state;
    for (;;) {
        machine.display.set_cursor(8, 1);
        machine.display.print("Enter pen velocity (max");
        machine.display.print_integer(maximum);
        machine.display.print(") or press the Enter key for default: ");
        state.entry_limit = 8;
        line_entry(machine);
        if (state.esc_flag != 0) return false;
        const double v = std::round(numeric_value(state.entered_text));
        if (state.entered_text.empty() || (v >= 0 && v <= maximum)) break;
        machine.display.beep();
    }
    link.send_line("VS" + state.entered_text);
    return true;
}

// One line typed at the keyboard, echoed, ended by Enter; its content is not used.
void read_typed_line(Machine& machine) {
    std::string typed;
    for (;;) {
        const std::optional<Key> key = machine.input.read_key();
        if (!key || key->extended) continue;
        if (key->code == enter_key) return;
        if (key->code == backspace_key) {
            if (!typed.empty()) {
                typed.pop_back();
                machine.display.print("\x1d \x1d");
            }
            continue;
        }
        if (key->code < ' ') continue;
        typed.push_back(static_cast<char>(key->code));
        machine.display.print(std::string(1, static_cast<char>(key->code)));
    }
}

// Step 10: asks for the pen of `colour` in holder 2 when holder 2 does not
// hold it (pen 1 never needs asking for).
void change_pen(Machine& machine, PlotterLink& link, int colour) {
    ProgramState& state = machine.state;
    if (colour == 1 || colour == state.holder2_colour) return;
    state.holder2_colour = colour;
    link.hpgl_handshake();
    link.send_line("SP;");
    link.selected_colour = 0;  // the pen is put away
    Display& display = machine.display;
    display.beep();
    display.set_cursor(10, 1);
    display.set_text_colours(blinking_yellow, 0);
    display.print("Put pen");
    display.print_integer(colour);
    display.print("in pen holder 2 and press Enter key when ready");
    display.set_cursor(11, 1);
    read_typed_line(machine);
    display.set_text_colours(normal_foreground, 0);
    display.set_cursor(10, 1);
    display.print(std::string(79, ' '), true);
}

void report_incorrect_record(Machine& machine) {
    machine.display.print("Your input graph file has incorrect record");
    machine.display.beep();
    machine.state.entry_limit = 0;
    line_entry(machine);
}

// The progress line: file, objects sent and the objects the file holds.
class Progress {
public:
    explicit Progress(Machine& machine) : machine_(machine) {}

    void start_file(const std::string& name) {
        file_ = name;
        objects_ = 0;
        total_ = count_objects(name);
    }
    void object_sent() {
        ++objects_;
        total_ = std::max(total_, objects_);
        machine_.display.events().status("Plotting " + file_ + ": " + grouped_number(objects_) + " of " +
                                         grouped_number(total_) + " objects");
    }

private:
    // Every object record starts with its header line: the kind in double
    // quotes, then integers. The other lines are points (no quotes) or quoted
    // strings, which end in a double quote where a header ends in a digit.
    int count_objects(const std::string& name) const {
        std::ifstream in(machine_.files.host_path(machine_.state.data_drive + name + ".GRF"),
                         std::ios::binary);
        int count = 0;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            count += line.size() > 1 && line.front() == '"' && line.back() != '"' ? 1 : 0;
        }
        return count;
    }

    Machine& machine_;
    std::string file_;
    int objects_ = 0;
    int total_ = 0;
};

class PlotJob {
public:
    PlotJob(Machine& machine, int layout_state)
        : machine_(machine),
          state_(machine.state),
          type_(machine.state.plotter_type),
          layout_(layout_state),
          link_(machine.serial, type_,
                [&machine](const Failure& failure) { on_type2_failure(machine, failure); }),
          resources_(machine, link_),
          hpgl_(link_, layout_state, [this](int colour) { change_pen(machine_, link_, colour); }),
          type2_(link_, layout_state),
          progress_(machine) {}

    void run() {
        link_.open();
        std::string second_name;
        if (layout_ == layout::vertical_single) {
            if (!ask_second_file(machine_, second_name)) return;
            if (!second_name.empty()) set_layout(layout::vertical_first_of_two);
        }
        progress_.start_file(state_.input_file_name);
        for (;;) {
            if (start_file() == Ending::cancelled) return;
            if (plot_objects() == Ending::cancelled) return;
            if (layout_ != layout::vertical_first_of_two) break;
            set_layout(layout::vertical_second_of_two);
            if (!open_second_file(second_name)) return;
            progress_.start_file(second_name);
        }
        finish();
    }

private:
    static void on_type2_failure(Machine& machine, const Failure& failure) {
        if (error_trap(machine, failure) != Resume::handshake_done) unexpected_resume(failure);
    }

    void set_layout(int layout_state) {
        layout_ = layout_state;
        hpgl_.set_layout_state(layout_state);
        type2_.set_layout_state(layout_state);
    }

    // Step 6 (and the velocity of step 7 for the first file).
    Ending start_file() {
        if (type_ == plotter_type::type2) return Ending::finished;
        const int maximum = type_ == plotter_type::hpgl_handshake_mode ? 38 : 60;
        if (type_ == plotter_type::hpgl_handshake_mode) state_.holder2_colour = 2;
        if (layout_ == layout::vertical_second_of_two) return Ending::finished;
        return ask_velocity(machine_, link_, maximum) ? Ending::finished : Ending::cancelled;
    }

    // Step 8: every object of file 2 until its end; a damaged record stops the job.
    Ending plot_objects() {
        do {
            state_.esc_flag = 0;
            const TextGrid& text = machine_.display.adapter().colour.text;
            const int row = text.row;
            const int column = text.column;
            read_object(machine_);
            if (state_.esc_flag != 0) {
                // The error trap left the cursor on the message row; the
                // message goes where the last entry left it.
                machine_.display.set_cursor(row, column);
                report_incorrect_record(machine_);
                return Ending::cancelled;
            }
            PlotObject object = plot_object_of(state_);
            const int text_height = prepare_object(object, state_.point_list);
            if (type_ == plotter_type::type2) {
                type2_.translate_and_send(object, text_height, state_.loaded_font, machine_.files);
            } else {
                hpgl_.translate_and_send(object, text_height, state_.loaded_font, machine_.files);
            }
            progress_.object_sent();
        } while (!machine_.files.at_end(input_file_number));
        return Ending::finished;
    }

    // Step 9.1: the second graph file replaces the first as file 2.
    bool open_second_file(const std::string& name) {
        machine_.files.close(input_file_number);
        try {
            at_place(Place::plot_next_file, [&] {
                machine_.files.open(input_file_number, state_.data_drive + name + ".GRF", FileMode::input);
            });
        } catch (const Failure& failure) {
            if (error_trap(machine_, failure) != Resume::main_menu) unexpected_resume(failure);
            return false;
        }
        return true;
    }

    // Step 9.2: park the pen.
    void finish() {
        if (type_ == plotter_type::type2) {
            link_.type2_handshake();
            link_.send_line(type2_job_end);
        } else {
            link_.hpgl_handshake();
            link_.send_line("SPPA0,0");
            link_.send_line("SP");
        }
    }

    Machine& machine_;
    ProgramState& state_;
    int type_;
    int layout_;
    PlotterLink link_;
    JobResources resources_;
    HpglTranslator hpgl_;
    Type2Translator type2_;
    Progress progress_;
};

}  // namespace

void plot_job(Machine& machine) {
    if (machine.state.plotter_type == plotter_type::none) return;
    const std::optional<int> layout_state = ask_orientation(machine);
    if (!layout_state) return;
    ask_for_input_graph_file(machine);
    if (machine.state.esc_flag != 0) {
        machine.files.close_all();
        return;
    }
    try {
        PlotJob(machine, *layout_state).run();
    } catch (const SerialBreak&) {
        // Ctrl+Break while the link waited: the job's files are closed; back to the menu.
        machine.display.beep();
    }
}

}  // namespace dova
