// Records what the display services report, one line per event in order:
// "beep", and "mode text80", "mode text40" or "mode graphics" for each
// screen-mode change ("... monochrome" when the monochrome display is then
// the active one). Passes every event on to another front end if given.
// Status lines are kept apart: each line the status strip would show, empty
// lines (the strip cleared) and repeats of the line before left out.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/display_events.h"

namespace dova {

class EventRecorder : public DisplayEvents {
public:
    explicit EventRecorder(DisplayEvents* forward_to = nullptr) : forward_to_(forward_to) {}

    void beep() override;
    void mode_changed(VideoMode mode, bool monochrome_active) override;
    void status(std::string_view text) override;

    const std::vector<std::string>& lines() const { return lines_; }
    void write(const std::filesystem::path& file) const;  // std::runtime_error when it cannot

    const std::vector<std::string>& status_lines() const { return status_lines_; }
    void write_status_lines(const std::filesystem::path& file) const;

private:
    DisplayEvents* forward_to_;
    std::vector<std::string> lines_;
    std::vector<std::string> status_lines_;
    std::string last_status_;
};

}  // namespace dova
