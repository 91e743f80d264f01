// The options of the interactive program, shared by both front ends.
#pragma once

#include <filesystem>
#include <string>

namespace CLI {
class App;
}

namespace dova {

struct CommandLine {
    std::filesystem::path root;  // the folder holding drives A..D; empty: the default
    bool headless = false;
    std::filesystem::path keys;  // key script of a headless run
    std::filesystem::path screenshot;
    std::filesystem::path text_dump;
    std::filesystem::path vram_dump;
    std::filesystem::path events;
    std::filesystem::path status_dump;
    bool two_displays = false;
    std::string lpt1;                 // printer port spec; empty: the default printer file
    std::string com1;                 // serial port spec; empty: the built-in plotter
    std::filesystem::path digitizer;  // points the built-in plotter's digitizing sight reads
    int scale = 2;
    bool aspect = false;
    bool fullscreen = false;
    bool no_status = false;
};

void add_program_options(CLI::App& app, CommandLine& command_line);

// $XDG_DATA_HOME/dova, else ~/.local/share/dova; empty when neither is known.
std::filesystem::path default_drive_root();

}  // namespace dova
