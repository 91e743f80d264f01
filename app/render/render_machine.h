// A machine nobody sits at, for converting graph files: the drives of one
// root, no window, no keyboard, no printer and no serial port. It is set up
// as main option 4 leaves the program before the first file is drawn.
#pragma once

#include <filesystem>
#include <string>

#include "platform/absent_devices.h"
#include "platform/adapter.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "shell/machine.h"
#include "shell/program_state.h"

namespace dova {

struct RenderMachine {
    // root holds the drive folders; the library and fonts come from drive A.
    // The data drive is that of the configuration record unless data_drive
    // ("X:") is given.
    RenderMachine(const std::filesystem::path& root, const std::string& data_drive);

    ProgramState state;
    Adapter adapter;
    NoDisplayEvents events;
    Display display{adapter, events};
    AbsentKeyboard input;
    DosFiles files;
    AbsentPrinter printer;
    AbsentSerialPort serial;
    Machine machine{state, display, input, files, printer, serial};
};

}  // namespace dova
