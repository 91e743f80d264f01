// Ctrl+C (SIGINT) and SIGTERM end the program as closing its window does: at
// the next poll of the keyboard, joystick, light pen or Ctrl+Break, with every
// file as it is on disk and the dumps written. A second signal before the
// program got there ends the process on the spot.
#pragma once

#include "platform/input_devices.h"

namespace dova {

// Takes the two signals away from every thread and waits for them in a
// thread of its own. Call first in main, before any other thread starts.
void catch_termination_signals();

// The signal that asked the program to end, or 0.
int termination_signal();

// Called (on the waiting thread) when the first signal arrives, so that a
// front end asleep on its own events wakes up; nullptr for none.
void on_termination(void (*wake)());

// The devices of a front end, checked for a termination request around every
// poll: ProgramEnd (signalled) is thrown once one has arrived.
class EndOnSignal : public InputDevices {
public:
    explicit EndOnSignal(InputDevices& devices) : devices_(devices) {}

    std::optional<Key> read_key() override;
    JoystickPosition joystick() override;
    void light_pen_events(bool on) override;
    std::optional<PenPress> light_pen_query() override;
    bool break_requested() override;

private:
    InputDevices& devices_;
};

}  // namespace dova
