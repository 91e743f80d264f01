// The first serial port, where the plotter is attached. Opened with a DOS
// settings text such as "COM1:2400,S,7,1,RS,CS65535,DS,CD". Reads wait without
// a time limit but give up when the user breaks off (InputDevices::break_requested).
#pragma once

#include <string_view>

namespace dova {

// Thrown by a port whose wait for the line (a reply byte, or CTS before a byte
// is sent) the user broke off with Ctrl+Break. The job using the link ends.
struct SerialBreak {};

class SerialPort {
public:
    virtual ~SerialPort() = default;
    virtual void open(std::string_view settings) = 0;
    virtual void write(std::string_view bytes) = 0;  // code 24 when CTS stays off
    virtual char read_byte() = 0;                    // waits for the next byte
    virtual void close() = 0;
    virtual bool is_open() const = 0;
};

}  // namespace dova
