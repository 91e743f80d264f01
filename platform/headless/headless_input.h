// The keyboard, joystick and light pen of a headless run, driven by a key
// script. When the script is used up, the next poll for a key ends the run
// (ProgramEnd, script finished), as if the power had been cut.
#pragma once

#include <optional>
#include <vector>

#include "platform/headless/key_script.h"
#include "platform/input_devices.h"

namespace dova {

class HeadlessInput : public InputDevices {
public:
    explicit HeadlessInput(std::vector<ScriptStep> steps);

    std::optional<Key> read_key() override;
    JoystickPosition joystick() override { return joystick_; }
    void light_pen_events(bool on) override;
    std::optional<PenPress> light_pen_query() override;
    // True once for each {Break} step: when the keyboard polls reach it (kept
    // until asked, as the window keeps a Ctrl+Break), or when it is the next
    // step and its idle polls, which these questions count too, are used up.
    bool break_requested() override;

    // Polls that found the keyboard empty so far; for tests and reports.
    long empty_polls() const { return empty_polls_; }

private:
    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    int polls_owed_ = 0;
    bool step_started_ = false;
    long empty_polls_ = 0;
    JoystickPosition joystick_;
    bool pen_events_on_ = false;
    std::optional<PenPress> pen_latch_;
    bool break_latch_ = false;
};

}  // namespace dova
