// The printer port as a byte sink appending to a host file or device.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/display_events.h"
#include "platform/printer_port.h"

namespace dova {

// Appends every byte it is sent, unchanged, to a path (a file or a device).
// A path that cannot be opened or written is a device fault (code 25). With
// events, each printing that sent bytes ends with the status line "Printed N
// bytes to PATH".
class FilePrinter : public PrinterPort {
public:
    explicit FilePrinter(std::filesystem::path path, DisplayEvents* events = nullptr);
    ~FilePrinter() override;
    FilePrinter(const FilePrinter&) = delete;
    FilePrinter& operator=(const FilePrinter&) = delete;

    void open() override;
    void write(std::string_view bytes) override;
    void close() override;

private:
    std::filesystem::path path_;
    DisplayEvents* events_;
    std::FILE* stream_ = nullptr;
    long long bytes_sent_ = 0;  // since the port was opened
};

// A printer that always fails with the given code: 25 off line, 27 out of paper.
class FailingPrinter : public PrinterPort {
public:
    explicit FailingPrinter(int failure_code) : failure_code_(failure_code) {}
    void open() override;
    void write(std::string_view bytes) override;
    void close() override {}

private:
    int failure_code_;
};

// The printer named by spec: "offline" (code 25) and "nopaper" (code 27) give a
// failing printer for tests, an empty spec appends to ROOT/LPT1.PRN, anything
// else is the path to append to. events, if given, get the status lines.
std::unique_ptr<PrinterPort> make_printer_port(std::string_view spec, const std::filesystem::path& root,
                                               DisplayEvents* events = nullptr);

}  // namespace dova
