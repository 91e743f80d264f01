// The first parallel port: a graphics printer taking raw bytes. Failures are
// code 25 (device fault, e.g. off line) and 27 (out of paper).
#pragma once

#include <string_view>

namespace dova {

class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    virtual void open() = 0;
    virtual void write(std::string_view bytes) = 0;  // sent unchanged, nothing added
    virtual void close() = 0;
};

}  // namespace dova
