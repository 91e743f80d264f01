/*
 * Builds the screen print's printer bytes from the graphics memory and sends them to the machine's
 * printer for the editor's or the display's F2. send_picture writes the setup, the 80 bands and
 * the closing in that order, and screen_print_stream assembles the same bytes as one string.
 * print_graphics_memory passes a printer failure to the error trap and closes the printer in every
 * case.
 */
#include "graph/screen_print.h"

#include <cstdint>

#include "platform/failure.h"
#include "shell/error_trap.h"
#include "shell/screen_switch.h"

namespace dova {

namespace {

constexpr char esc = 27;
constexpr int screen_rows_per_field = 100;  // lines 2r and 2r + 1 for r = 0..99
constexpr int odd_lines_offset = 8192;
constexpr int bytes_per_line = 80;

char byte_at(const GraphicsMemory& memory, int offset) {
    return static_cast<char>(memory[static_cast<std::size_t>(offset)]);
}

// Sends one picture; a printer that reports a fault stops the transmission.
void send_picture(PrinterPort& printer, const GraphicsMemory& memory) {
    printer.open();
    printer.write(screen_print_setup());
    for (int column = 0; column < screen_print_bands; ++column) {
        printer.write(screen_print_band(memory, column));
    }
    printer.write(screen_print_closing());
}

// The printing steps shared by both entries: "Printer not ready" comes from
// the error trap, after which the printer is closed as usual.
void print_graphics_memory(Machine& machine) {
    try {
        send_picture(machine.printer, machine.display.adapter().colour.memory);
    } catch (const Failure& failure) {
        // Only a trap that resumes at the screen print's end is expected here; any other resume
        // point goes to unexpected_resume.
        if (error_trap(machine, failure) != Resume::screen_print_end) unexpected_resume(failure);
    }
    machine.printer.close();
}

}  // namespace

std::string screen_print_setup() {
    return {esc, 'A', 8, esc, '2', esc, 'D', 5, 0};
}

std::string screen_print_band(const GraphicsMemory& memory, int byte_column) {
    // The bit-image count is 144 + 1 x 256 = 400, the 100 rows of four bytes appended below.
    std::string band{'\t', esc, 'K', static_cast<char>(144), 1};
    band.reserve(screen_print_band_size);
    for (int r = screen_rows_per_field - 1; r >= 0; --r) {
        const char odd = byte_at(memory, odd_lines_offset + bytes_per_line * r + byte_column);
        const char even = byte_at(memory, bytes_per_line * r + byte_column);
        band += {odd, odd, even, even};
    }
    band += {'\r', '\n'};
    return band;
}

std::string screen_print_closing() {
    return {'\r', '\f'};
}

std::string screen_print_stream(const GraphicsMemory& memory) {
    std::string stream = screen_print_setup();
    stream.reserve(screen_print_size);
    for (int column = 0; column < screen_print_bands; ++column)
        stream += screen_print_band(memory, column);
    stream += screen_print_closing();
    return stream;
}

void print_screen_from_editor(Machine& machine) {
    ProgramState& state = machine.state;
    if (state.graphics_printer_flag == 0 || state.object_count == 0) return;
    // A nonzero screen state means one display, so the graphics screen is switched in for the
    // print and switched back afterwards.
    const bool one_display = state.screen_state != 0;
    if (one_display) {
        switch_screens(machine);
        put_back_screen_snapshot(machine);
    }
    print_graphics_memory(machine);
    if (one_display) switch_screens(machine);
}

void print_screen_from_display(Machine& machine) {
    print_graphics_memory(machine);
}

}  // namespace dova
