/*
 * Registers the interactive program's options on a CLI11 app and finds the default folder for the
 * drives from the environment. Each option is bound to a field of a CommandLine, so parsing fills
 * that struct in place. The options must be added before the app parses, and the CommandLine must
 * outlive that parse.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdlib>

namespace dova {

void add_program_options(CLI::App& app, CommandLine& command_line) {
    app.add_option(
        "--root", command_line.root,
        "Folder that holds the drives A to D (default $XDG_DATA_HOME/dova or ~/.local/share/dova)");
    app.add_flag("--headless", command_line.headless, "Run without a window, typing the keys of --keys");
    // Only an existing file passes, so a missing key script fails while the command line is
    // parsed, before main prepares any drive.
    app.add_option("--keys", command_line.keys, "Key script of a headless run")->check(CLI::ExistingFile);
    app.add_option("--screenshot", command_line.screenshot, "At the end, save what the displays show as PNG");
    app.add_option("--text-dump", command_line.text_dump, "At the end, save the text screen as UTF-8 lines");
    app.add_option("--vram-dump", command_line.vram_dump,
                   "At the end, save the 16,384 bytes of graphics memory");
    app.add_option("--events", command_line.events, "Record beeps and screen-mode changes, one a line");
    app.add_option("--status-dump", command_line.status_dump,
                   "At the end, save the lines the status strip showed, one a line");
    app.add_flag("--two-displays", command_line.two_displays,
                 "A monochrome text display beside the colour display, the monochrome one active at start");
    app.add_option("--lpt1", command_line.lpt1, "Printer port: a file or device the printer bytes go to");
    app.add_option("--com1", command_line.com1,
                   "Serial port where the plotter is attached: a serial device, or virtual[:DIR] for the "
                   "built-in plotter that draws into DIR (default ROOT/PLOTS)");
    app.add_option("--digitizer", command_line.digitizer,
                   "Points the built-in plotter's digitizing sight reads")
        ->check(CLI::ExistingFile);
    // The parser rejects values outside 1 to 8; without the option the field keeps its default of
    // 2.
    app.add_option("--scale", command_line.scale, "Window size as a whole multiple of 320 x 200")
        ->check(CLI::Range(1, 8));
    app.add_flag("--no-status", command_line.no_status,
                 "No status strip below the screen (the window title still has its short form)");
    app.add_flag("--aspect", command_line.aspect, "Show the screen in the 4:3 shape of the monitor");
    app.add_flag("--fullscreen", command_line.fullscreen, "Start in full screen (Alt+Enter switches)");
}

std::filesystem::path default_drive_root() {
    // Only an absolute XDG_DATA_HOME, one beginning with a slash, is used; an unset, empty or
    // relative value falls through to HOME.
    if (const char* data_home = std::getenv("XDG_DATA_HOME"); data_home != nullptr && *data_home == '/') {
        return std::filesystem::path(data_home) / "dova";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "dova";
    }
    // An empty path is drive_root's sign in main that no home folder is known, which it turns into
    // an error asking for --root.
    return {};
}

}  // namespace dova
