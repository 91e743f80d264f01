// What the display services tell the front end: beeps, screen-mode changes
// and that the picture changed. A front end presents the adapter's data; the
// headless one records beeps and mode changes in its events file.
#pragma once

#include <string_view>

#include "platform/adapter.h"

namespace dova {

class DisplayEvents {
public:
    virtual ~DisplayEvents() = default;
    virtual void beep() = 0;
    virtual void mode_changed(VideoMode mode, bool monochrome_active) = 0;
    // A short progress line a window may show in its title (empty clears it).
    virtual void status(std::string_view) {}
};

// Ignores everything; for tests and tools that draw without a front end.
class NoDisplayEvents : public DisplayEvents {
public:
    void beep() override {}
    void mode_changed(VideoMode, bool) override {}
};

}  // namespace dova
