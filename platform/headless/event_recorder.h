// Records what the display services report, one line per event in order:
// "beep", and "mode text80", "mode text40" or "mode graphics" for each
// screen-mode change ("... monochrome" when the monochrome display is then
// the active one). Passes every event on to another front end if given.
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

private:
    DisplayEvents* forward_to_;
    std::vector<std::string> lines_;
};

}  // namespace dova
