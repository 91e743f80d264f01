/*
 * Logs each display event as a text line and keeps filtered status lines in a second list. Every
 * call is also passed on, unchanged, to forward_to_ when one is set. write and write_status_lines
 * dump either list to a file.
 */
#include "platform/headless/event_recorder.h"

#include "platform/host_file.h"

namespace dova {

namespace {

const char* mode_name(VideoMode mode) {
    switch (mode) {
        case VideoMode::text80:
            return "text80";
        case VideoMode::text40:
            return "text40";
        case VideoMode::graphics:
            return "graphics";
    }
    // Reached only for a value outside the three listed modes.
    return "unknown";
}

}  // namespace

void EventRecorder::beep() {
    lines_.emplace_back("beep");
    if (forward_to_ != nullptr) forward_to_->beep();
}

void EventRecorder::mode_changed(VideoMode mode, bool monochrome_active) {
    lines_.push_back(std::string("mode ") + mode_name(mode) + (monochrome_active ? " monochrome" : ""));
    if (forward_to_ != nullptr) forward_to_->mode_changed(mode, monochrome_active);
}

void EventRecorder::status(std::string_view text) {
    // An empty status is not recorded but still becomes last_status_, so a line shown again after
    // a clear is recorded again. For example, "A", "", "A" gives two entries.
    if (!text.empty() && text != last_status_) status_lines_.emplace_back(text);
    last_status_ = text;
    if (forward_to_ != nullptr) forward_to_->status(text);
}

namespace {

void write_lines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        // Every line ends with a line feed, the last one included. An empty list writes an empty
        // file.
        text += '\n';
    }
    write_host_file(file, text);
}

}  // namespace

void EventRecorder::write(const std::filesystem::path& file) const {
    write_lines(file, lines_);
}

void EventRecorder::write_status_lines(const std::filesystem::path& file) const {
    write_lines(file, status_lines_);
}

}  // namespace dova
