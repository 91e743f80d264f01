// One run of the interactive program on a front end.
#pragma once

#include <filesystem>
#include <string_view>

#include "app/command_line.h"
#include "platform/adapter.h"
#include "platform/display_events.h"
#include "platform/input_devices.h"

namespace dova {

// The adapter as the command line sets it up: one colour display, or two
// displays with the monochrome one active.
Adapter initial_adapter(const CommandLine& command_line);

// Builds the machine over the drives in root, runs the program until it ends
// (by itself, a closed window, a used-up key script, Ctrl+C or SIGTERM) and
// writes the dumps the command line asks for. first_status is the status
// line the run starts with. Returns the exit status: 0, or 1 after the fatal
// path, 2 when a dump could not be written or an unexpected error stopped it,
// 128 + the signal number when a signal ended it.
int run_session(const CommandLine& command_line, const std::filesystem::path& root, Adapter& adapter,
                InputDevices& input, DisplayEvents* front_end_events, std::string_view first_status = {});

}  // namespace dova
