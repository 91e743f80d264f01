// The render command runs the drawing half of main option 4 on a machine of
// its own: no window, no keyboard, no printer. Failures on the way are those
// of the program itself (a missing file is reported by the error trap as the
// option would); the command turns them into one-line errors.
#include "graph/render_command.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "graph/display_option.h"
#include "graph/graph_list.h"
#include "graph/print_preview.h"
#include "platform/absent_devices.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "platform/dos_name.h"
#include "platform/failure.h"
#include "platform/png_writer.h"
#include "platform/render.h"
#include "shell/configuration_record.h"
#include "shell/error_trap.h"
#include "shell/program_state.h"
#include "shell/screen_switch.h"

namespace dova {

namespace {

// Main option 4 is set in the state, so the drawing code runs as that option.
constexpr int display_option = 4;
constexpr int start_up_background_colour = 9;
constexpr int start_up_palette = 0;

struct HeadlessMachine {
    // render_command checks that root holds a directory A before constructing this.
    explicit HeadlessMachine(const std::filesystem::path& root) : files(root, 'A') {}

    ProgramState state;
    Adapter adapter;
    NoDisplayEvents events;
    // Members are built in declaration order, so adapter and events exist before display, and
    // every device exists before machine takes references to them.
    Display display{adapter, events};
    AbsentKeyboard input;
    DosFiles files;
    AbsentPrinter printer;
    AbsentSerialPort serial;
    Machine machine{state, display, input, files, printer, serial};
};

// What the user asked for: "[D:]NAME[.EXT]" split up.
struct RequestedName {
    std::string drive;  // "X:" or empty
    std::string base;
    std::string extension;  // upper case, without the period; may be empty
};

// "b:show.gfl" gives "B:", "SHOW" and "GFL". With no period, rfind gives npos, so the base is the
// whole rest and the extension stays empty. In "x.y.grf" the last period splits, giving the base
// "X.Y".
RequestedName split_name(std::string_view name) {
    RequestedName requested;
    if (name.size() >= 2 && name[1] == ':') {
        requested.drive = upper_case(name.substr(0, 2));
        name.remove_prefix(2);
    }
    const auto period = name.rfind('.');
    requested.base = upper_case(name.substr(0, period));
    if (period != std::string_view::npos) requested.extension = upper_case(name.substr(period + 1));
    return requested;
}

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The graph file names to draw, without drive and extension.
std::vector<std::string> names_to_draw(Machine& machine, const RequestedName& requested) {
    // A bare name counts as a list when NAME.GFL exists on the data drive, so it is preferred over
    // NAME.GRF.
    const bool is_list = requested.extension == "GFL" ||
                         (requested.extension.empty() &&
                          machine.files.exists(graph_list_file_name(machine.state, requested.base)));
    if (!is_list) {
        // Any extension other than GRF or GFL is refused; otherwise the single name is drawn.
        if (!requested.extension.empty() && requested.extension != "GRF") {
            throw UsageError("the name must end in .GRF or .GFL");
        }
        return {requested.base};
    }
    GraphListItems items = open_graph_list(machine, requested.base);
    std::vector<std::string> names;
    while (!items.at_end())
        names.push_back(items.next());
    // File 1 is closed once every item has been read through it.
    machine.files.close(graph_list_file_number);
    return names;
}

void prepare_machine(HeadlessMachine& headless, const RequestedName& requested) {
    ProgramState& state = headless.state;
    // The configuration is read first, so a drive typed in the name overrides the configured data
    // drive.
    if (headless.files.exists(library_file_name)) read_configuration(headless.machine);
    if (!requested.drive.empty()) state.data_drive = requested.drive;
    state.main_option = display_option;
    state.screen_state = 1;
    state.background_colour = start_up_background_colour;
    state.palette = start_up_palette;
    state.current_tool = 0;
    // The state is set before the switch so that switch_screens sees option 4 with the start-up
    // colours and palette.
    switch_screens(headless.machine);
}

void save_picture(const Adapter& adapter, const std::filesystem::path& file) {
    const RgbImage picture = render_colour_display(adapter.colour);
    write_png(file, picture.width_px, picture.height_px, picture.rgb);
    std::cout << file.string() << '\n';
}

// Draws each file on a clear screen; returns whether every one was drawn whole.
bool render_all(HeadlessMachine& headless, const std::vector<std::string>& names,
                const std::filesystem::path& out_png, std::string_view shown_name) {
    bool all_drawn = true;
    const int count = static_cast<int>(names.size());
    for (int number = 1; number <= count; ++number) {
        const std::string& name = names[static_cast<std::size_t>(number - 1)];
        headless.display.clear_screen();
        // Clearing the screen and the Esc flag keeps one file's picture or incorrect record from
        // carrying into the next.
        headless.state.esc_flag = 0;
        const DisplayedFile outcome = draw_graph_file(headless.machine, name);
        const std::string file_name = graph_file_name(headless.state, name);
        // A file that cannot be opened writes no picture, but its number is still used. With three
        // names and the second missing, OUT-1.png and OUT-3.png are written.
        if (outcome == DisplayedFile::not_opened) {
            std::cerr << "dova render: " << shown_name << ": cannot open graph file \"" << file_name
                      << "\"\n";
            all_drawn = false;
            continue;
        }
        // The part drawn before the incorrect record is still saved.
        if (outcome == DisplayedFile::incorrect_record) {
            std::cerr << "dova render: " << file_name
                      << ": incorrect record; the rest of the file is not drawn\n";
            all_drawn = false;
        }
        save_picture(headless.adapter, numbered_output(out_png, number, count));
    }
    return all_drawn;
}

void report_failure(std::string_view name, const Failure& failure) {
    std::cerr << "dova render: " << name << ": " << error_message(failure.code()) << " ("
              << place_name(failure.place()) << ")\n";
}

}  // namespace

int render_command(const std::filesystem::path& root, std::string_view name,
                   const std::filesystem::path& out_png) {
    try {
        // This check runs first, so a wrong root is reported before any file is touched.
        if (!std::filesystem::is_directory(root / "A")) {
            throw UsageError("no drive A in " + root.string());
        }
        const RequestedName requested = split_name(name);
        HeadlessMachine headless(root);
        prepare_machine(headless, requested);
        const std::vector<std::string> names = names_to_draw(headless.machine, requested);
        // A list with no items is an error.
        if (names.empty()) throw UsageError("the graph list names no graph file");
        // Returns 1 if any file failed, even though the pictures of the others were written.
        return render_all(headless, names, out_png, name) ? 0 : 1;
    } catch (const FatalError& fatal) {
        // A FatalError carries its Failure and is reported in the same one-line form.
        report_failure(name, fatal.failure);
    } catch (const Failure& failure) {
        report_failure(name, failure);
    } catch (const ProgramEnd&) {
        // The machine has no keyboard; ProgramEnd is reported as the drawing waiting for a key.
        std::cerr << "dova render: " << name << ": the drawing asked for a key\n";
    } catch (const std::exception& error) {
        std::cerr << "dova render: " << name << ": " << error.what() << '\n';
    }
    return 1;
}

}  // namespace dova
