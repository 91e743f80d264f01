// Everything a dialogue, tool or option works with: the program state and the
// platform's devices. Handed explicitly to the code that needs it.
#pragma once

#include "platform/display.h"
#include "platform/dos_files.h"
#include "platform/input_devices.h"
#include "platform/printer_port.h"
#include "platform/serial_port.h"
#include "shell/program_state.h"

namespace dova {

struct Machine {
    ProgramState& state;
    Display& display;
    InputDevices& input;
    DosFiles& files;
    PrinterPort& printer;
    SerialPort& serial;
};

}  // namespace dova
