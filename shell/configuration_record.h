// Record 1 of the library file: the symbol group table and the device
// configuration.
#pragma once

#include <string_view>

#include "shell/machine.h"
#include "tools/library_file.h"

namespace dova {

inline constexpr int configuration_record_number = 1;

// Loads the group table (a count above 6 is cut to 6), the data drive, the
// three device flags (switching light-pen events on for "Y") and the plotter type.
void read_configuration(Machine& machine);

// Rewrites record 1: its first 80 bytes kept, then configuration_text (drive
// letter, printer, joystick, light pen, plotter digit), blanks to 128 bytes.
void write_configuration(Machine& machine, std::string_view configuration_text);

}  // namespace dova
