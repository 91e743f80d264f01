// Devices for a machine nobody sits at (rendering, benchmarks, fuzzing): no
// key ever comes, and the printer and serial ports are not there.
#pragma once

#include <optional>
#include <string_view>

#include "platform/failure.h"
#include "platform/input_devices.h"
#include "platform/printer_port.h"
#include "platform/serial_port.h"

namespace dova {

// Asking for a key ends the run, as a used-up key script does.
class AbsentKeyboard : public InputDevices {
public:
    std::optional<Key> read_key() override { throw ProgramEnd{ProgramEnd::Reason::script_finished}; }
    JoystickPosition joystick() override { return {}; }
    void light_pen_events(bool) override {}
    std::optional<PenPress> light_pen_query() override { return std::nullopt; }
    bool break_requested() override { return true; }
};

class AbsentPrinter : public PrinterPort {
public:
    void open() override { throw Failure(code::device_unavailable); }
    void write(std::string_view) override { throw Failure(code::device_unavailable); }
    void close() override {}
};

class AbsentSerialPort : public SerialPort {
public:
    void open(std::string_view) override { throw Failure(code::device_unavailable); }
    void write(std::string_view) override { throw Failure(code::device_unavailable); }
    char read_byte() override { throw Failure(code::device_unavailable); }
    void close() override {}
    bool is_open() const override { return false; }
};

}  // namespace dova
