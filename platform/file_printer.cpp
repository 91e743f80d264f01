/*
 * Sends printer bytes to a host path. The file is opened for appending on the first open or write,
 * and every byte written is counted until close. On close, that count goes out as one status line.
 * FailingPrinter throws its code on every open and write. make_printer_port chooses between the
 * two from a spec string.
 */
#include "platform/file_printer.h"

#include "platform/decimal_text.h"
#include "platform/failure.h"

namespace dova {

FilePrinter::FilePrinter(std::filesystem::path path, DisplayEvents* events)
    : path_(std::move(path)), events_(events) {}

FilePrinter::~FilePrinter() {
    if (stream_ != nullptr) std::fclose(stream_);
}

void FilePrinter::open() {
    // A second open while a stream is live does nothing, so write can call open every time without
    // resetting the count.
    if (stream_ != nullptr) return;
    stream_ = std::fopen(path_.c_str(), "ab");
    if (stream_ == nullptr) throw Failure(code::device_fault);
    // The count restarts only when a new stream is opened, so it covers one open-to-close span.
    bytes_sent_ = 0;
    // Unbuffered: each write reaches the file or device at once.
    std::setvbuf(stream_, nullptr, _IONBF, 0);
}

void FilePrinter::write(std::string_view bytes) {
    // Opening first means an unwritable path fails even on an empty write.
    open();
    if (bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size())
        throw Failure(code::device_fault);
    bytes_sent_ += static_cast<long long>(bytes.size());
}

void FilePrinter::close() {
    if (stream_ == nullptr) return;
    // The stream is cleared before any throw. A failed fclose is then never retried on the same
    // handle, neither here nor in the destructor.
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (!closed) throw Failure(code::device_fault);
    // A printing that sent no bytes reports nothing. bytes_sent_ is left as it is here; the next
    // open resets it.
    if (events_ != nullptr && bytes_sent_ > 0) {
        events_->status("Printed " + grouped_number(bytes_sent_) + " bytes to " +
                        std::filesystem::absolute(path_).lexically_normal().string());
    }
}

void FailingPrinter::open() {
    throw Failure(failure_code_);
}

void FailingPrinter::write(std::string_view) {
    throw Failure(failure_code_);
}

std::unique_ptr<PrinterPort> make_printer_port(std::string_view spec, const std::filesystem::path& root,
                                               DisplayEvents* events) {
    if (spec == "offline") return std::make_unique<FailingPrinter>(code::device_fault);
    if (spec == "nopaper") return std::make_unique<FailingPrinter>(code::out_of_paper);
    // With root /data, the empty spec appends to /data/LPT1.PRN.
    if (spec.empty()) return std::make_unique<FilePrinter>(root / "LPT1.PRN", events);
    return std::make_unique<FilePrinter>(std::filesystem::path(spec), events);
}

}  // namespace dova
