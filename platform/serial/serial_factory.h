// Chooses what sits on the first serial port from the --com1 text: "virtual"
// or "virtual:DIR" (the default; DIR defaults to ROOT/PLOTS) for the built-in
// plotter, anything else the path of a serial device or pseudo-terminal.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/display_events.h"
#include "platform/input_devices.h"
#include "platform/serial_port.h"

namespace dova {

// Throws std::runtime_error with one line saying what to do when the device
// cannot be opened or the digitizer points file cannot be read. digitizer_points
// (--digitizer FILE) feeds the built-in plotter's digitizing sight.
std::unique_ptr<SerialPort> make_serial_port(std::string_view spec, const std::filesystem::path& root,
                                             InputDevices& input, DisplayEvents& events,
                                             const std::filesystem::path& digitizer_points = {});

}  // namespace dova
