/*
 * Runs one interactive session. run_session wraps the front end's input and events, then builds
 * the machine inside a block so its files and ports close when the program ends. Afterwards it
 * folds a termination signal into the exit status and writes the requested dumps from the adapter
 * and recorded events. write_dumps tries every dump even after one fails and reports each failure
 * on standard error.
 */
#include "app/session.h"

#include <exception>
#include <iostream>
#include <memory>

#include "app/main_options.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "platform/failure.h"
#include "platform/file_printer.h"
#include "platform/headless/dumps.h"
#include "platform/headless/event_recorder.h"
#include "platform/posix/termination.h"
#include "platform/serial/serial_factory.h"
#include "shell/program.h"

namespace dova {

namespace {

template <class Write>
bool write_dump(const std::filesystem::path& file, Write write) {
    // An empty path means this dump was not asked for, which counts as written.
    if (file.empty()) return true;
    try {
        write(file);
        return true;
    } catch (const std::exception& error) {
        std::cerr << "dova: " << error.what() << '\n';
        return false;
    }
}

bool write_dumps(const CommandLine& command_line, const Adapter& adapter, const EventRecorder& events) {
    // &= is used rather than && so that a failed dump does not skip the ones after it.
    bool written = write_dump(command_line.text_dump, [&](const auto& f) { write_text_dump(f, adapter); });
    written &= write_dump(command_line.vram_dump, [&](const auto& f) { write_vram_dump(f, adapter); });
    written &= write_dump(command_line.screenshot, [&](const auto& f) { write_screenshot(f, adapter); });
    written &= write_dump(command_line.events, [&](const auto& f) { events.write(f); });
    written &= write_dump(command_line.status_dump, [&](const auto& f) { events.write_status_lines(f); });
    return written;
}

// ProgramEnd is the program's normal way out and gives 0; any other standard exception gives 2
// with a message.
int run_machine(Machine& machine) {
    try {
        return run_program(machine, main_options());
    } catch (const ProgramEnd&) {
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "dova: stopped by an unexpected error: " << error.what() << '\n';
        return 2;
    }
}

}  // namespace

Adapter initial_adapter(const CommandLine& command_line) {
    Adapter adapter;
    adapter.two_displays = command_line.two_displays;
    adapter.equipment_byte = command_line.two_displays ? equipment_monochrome : equipment_colour80;
    return adapter;
}

int run_session(const CommandLine& command_line, const std::filesystem::path& root, Adapter& adapter,
                InputDevices& front_end_input, DisplayEvents* front_end_events,
                std::string_view first_status) {
    EventRecorder events(front_end_events);
    if (!first_status.empty()) events.status(first_status);
    EndOnSignal input(front_end_input);
    int status = 0;
    {
        Display display(adapter, events);
        DosFiles files(root);
        const std::unique_ptr<PrinterPort> printer = make_printer_port(command_line.lpt1, root, &events);
        const std::unique_ptr<SerialPort> serial =
            make_serial_port(command_line.com1, root, input, events, command_line.digitizer);
        ProgramState state;
        Machine machine{state, display, input, files, *printer, *serial};
        status = run_machine(machine);
    }  // files, printer and serial port closed here, everything written so far on disk
    // A signal overrides the program's own status; for example, SIGTERM (15) gives 143.
    if (termination_signal() != 0) status = 128 + termination_signal();
    // A failed dump turns only a clean 0 into 2; a nonzero status from the run or a signal is
    // kept.
    if (!write_dumps(command_line, adapter, events) && status == 0) status = 2;
    return status;
}

}  // namespace dova
