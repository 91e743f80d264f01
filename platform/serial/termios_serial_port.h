// The first serial port on a host serial device or pseudo-terminal, through
// termios. What the device cannot do itself is done here: where it refuses
// seven data bits with space parity, the line runs eight bits without parity,
// the eighth bit cleared on sending and ignored on receiving, which is the
// same on the wire. A device without modem lines counts as CTS always on.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/display_events.h"
#include "platform/input_devices.h"
#include "platform/serial/link_settings.h"
#include "platform/serial_port.h"

namespace dova {

class TermiosSerialPort : public SerialPort {
public:
    // events, if given, get a status line when the plotter keeps the port
    // waiting (for a reply, or for CTS) for more than half a second.
    TermiosSerialPort(std::string device, InputDevices& input, DisplayEvents* events = nullptr);
    ~TermiosSerialPort() override;
    TermiosSerialPort(const TermiosSerialPort&) = delete;
    TermiosSerialPort& operator=(const TermiosSerialPort&) = delete;

    // Fails with 68 (device unavailable) when the device cannot be opened.
    void open(std::string_view settings) override;
    // Each character waits for CTS at most the CS time; then code 24.
    void write(std::string_view bytes) override;
    // Waits for a byte without limit; framing errors and overruns fail with
    // 57, an overflowing receive buffer with 69; Ctrl+Break throws SerialBreak.
    char read_byte() override;
    void close() override;
    bool is_open() const override { return fd_ >= 0; }

    // Whether the device took 7 data bits and space parity itself.
    bool parity_in_hardware() const { return parity_in_hardware_; }
    bool has_modem_lines() const { return has_modem_lines_; }

private:
    void configure_line();
    void set_modem_lines();
    void wait_for_clear_to_send();
    void send_byte(char byte);
    void check_reception_errors();
    void tell_if_kept_waiting(std::chrono::steady_clock::time_point since, bool& told);

    std::string device_;
    InputDevices& input_;
    DisplayEvents* events_;
    LinkSettings settings_;
    int fd_ = -1;
    bool parity_in_hardware_ = false;
    bool has_modem_lines_ = false;
    bool has_error_counters_ = false;
    int frame_errors_ = 0;
    int overruns_ = 0;
    int buffer_overruns_ = 0;
};

// Opens and closes the device once; the text of a failure says what to do.
// Returns "" when it can be opened.
std::string serial_device_problem(const std::string& device);

}  // namespace dova
