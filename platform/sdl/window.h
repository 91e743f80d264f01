// The window front end (SDL2): presents the adapter, turns host keys, mouse
// clicks and game controllers into the system's keys, light pen and joystick,
// and sounds the beep. The rest of the program sees only InputDevices and
// DisplayEvents; this folder is the only code that includes SDL, which it
// loads only when a window opens.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/adapter.h"
#include "platform/display_events.h"
#include "platform/input_devices.h"

namespace dova {

struct WindowOptions {
    int scale = 2;        // whole multiple of 320 x 200 for the first window size
    bool aspect = false;  // stretch to the monitor's 4:3 shape
    bool fullscreen = false;
    bool status_strip = true;  // the line below the picture that tells what the devices did
};

// No display to open a window on.
class NoDisplay : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Window : public InputDevices, public DisplayEvents {
public:
    // Opens the colour display's window (and with two displays the monochrome
    // display's beside it). Throws NoDisplay when there is no display or SDL
    // cannot be loaded. A scale that had to change is explained in notice.
    static std::unique_ptr<Window> open(const Adapter& adapter, const WindowOptions& options,
                                        std::string& notice);
    ~Window() override;

    // After the error trap ended the program: keeps the last screen and the
    // status line (the trap's message) until a key is pressed, the window is
    // closed or the program is asked to end.
    void hold();

    // Keys wait here: when none is pending, the frame is presented and the
    // thread sleeps on window events. Closing a window throws ProgramEnd.
    std::optional<Key> read_key() override;
    JoystickPosition joystick() override;
    void light_pen_events(bool on) override;
    std::optional<PenPress> light_pen_query() override;
    bool break_requested() override;  // Ctrl+Break since the last question

    void beep() override;
    void mode_changed(VideoMode mode, bool monochrome_active) override;
    void status(std::string_view text) override;

    struct Impl;

private:
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace dova
