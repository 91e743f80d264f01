// The window front end. Keys, mouse clicks and controller moves are turned
// into the system's input as they arrive; the picture is presented only when
// the adapter's data or a blink phase has changed, and then only the part
// that changed. When the program polls the keyboard in a tight loop with
// nothing pending, the thread sleeps on window events, so an idle program
// uses no measurable processor time.
#include "platform/sdl/window.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "platform/failure.h"
#include "platform/headless/cp437_unicode.h"
#include "platform/posix/termination.h"
#include "platform/render.h"
#include "platform/sdl/beeper.h"
#include "platform/sdl/keyboard_map.h"
#include "platform/sdl/screen_window.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/status_text.h"

namespace dova {

namespace {

constexpr Uint64 cursor_half_period_ms = 133;  // the cursor blinks every 16 frames
constexpr Uint64 text_half_period_ms = 267;    // blinking characters every 32 frames
constexpr Uint64 frame_ms = 16;
constexpr Uint64 tight_poll_us = 2000;  // polls closer than this mean the program is only waiting
constexpr Uint64 stick_sleep_ms = 20;   // keeps joystick-driven loops moving
constexpr Uint64 idle_sleep_ms = 500;
constexpr int joystick_centre = 100;

bool same_text(const TextGrid& a, const TextGrid& b) {
    return a.width == b.width && a.chars == b.chars && a.attrs == b.attrs && a.row == b.row &&
           a.column == b.column && a.cursor_visible == b.cursor_visible;
}

bool same_picture(const ColourAdapter& a, const ColourAdapter& b) {
    if (a.mode != b.mode) return false;
    if (a.mode == VideoMode::graphics) {
        return a.memory == b.memory && a.background_colour == b.background_colour && a.palette == b.palette;
    }
    return same_text(a.text, b.text);
}

bool has_blinking_characters(const TextGrid& text) {
    return std::any_of(text.attrs.begin(), text.attrs.end(),
                       [](std::uint8_t attribute) { return (attribute & 0x80) != 0; });
}

Uint64 now_us() {
    return sdl().GetTicks64() * 1000;
}

constexpr const char* pen_note = "Light pen: press the left mouse button on the picture";

// Wakes the window's wait on events when the program is asked to end.
void wake_on_termination() {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    sdl().PushEvent(&event);
}

bool is_modifier(SDL_Keycode key) {
    switch (key) {
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_LGUI:
        case SDLK_RGUI:
        case SDLK_CAPSLOCK:
        case SDLK_NUMLOCKCLEAR:
        case SDLK_MODE:
            return true;
        default:
            return false;
    }
}

}  // namespace

struct Window::Impl {
    const Adapter& adapter;
    WindowOptions options;
    std::unique_ptr<ScreenWindow> colour;
    std::unique_ptr<ScreenWindow> monochrome;
    Beeper beeper;

    std::deque<Key> keys;
    bool drop_next_text = false;
    bool break_pressed = false;
    bool pen_events_on = false;
    std::optional<PenPress> pen_latch;
    SDL_GameController* controller = nullptr;
    SDL_Joystick* stick = nullptr;

    // What is on the screens now, to present only when something changed.
    std::optional<ColourAdapter> shown_colour;
    std::optional<TextGrid> shown_monochrome;
    BlinkPhase shown_phase;
    bool redraw = true;
    Uint64 last_present_ms = 0;
    Uint64 last_poll_us = 0;

    // The status line: the program's, and a note on the device it reads.
    std::string status;
    std::string stick_note;
    int stick_reads = 0;
    std::string shown_line;

    bool start_in_fullscreen;

    Impl(const Adapter& a, const WindowOptions& o)
        : adapter(a), options(o), start_in_fullscreen(o.fullscreen) {}

    ~Impl() {
        if (controller != nullptr) sdl().GameControllerClose(controller);
        if (stick != nullptr) sdl().JoystickClose(stick);
    }

    BlinkPhase phase_now() const {
        const Uint64 ms = sdl().GetTicks64();
        return {(ms / text_half_period_ms) % 2 == 0, (ms / cursor_half_period_ms) % 2 == 0};
    }

    // ---- Presenting ----

    // The program's line; when it has none, what stands for the light pen or
    // the joystick while the program follows them.
    std::string status_line() const {
        if (!status.empty()) return status;
        return pen_events_on ? std::string(pen_note) : stick_note;
    }

    // Pictures are rendered without the cursor; the window draws it over
    // them, so that its blinking redraws only the cursor's cell.
    void present_if_changed(bool busy) {
        const Uint64 ms = sdl().GetTicks64();
        if (busy && !redraw && ms - last_present_ms < frame_ms) return;
        if (std::exchange(start_in_fullscreen, false)) colour->toggle_fullscreen();  // once the window is up
        if (redraw) {
            colour->redraw();
            if (monochrome) monochrome->redraw();
        }
        const BlinkPhase phase = phase_now();
        const bool text_blink_changed = phase.blinking_text_on != shown_phase.blinking_text_on;
        const bool cursor_blink_changed = phase.cursor_on != shown_phase.cursor_on;
        const BlinkPhase picture_phase{phase.blinking_text_on, false};

        const std::optional<CursorMark> colour_mark =
            phase.cursor_on ? colour_cursor(adapter.colour) : std::nullopt;
        if (!shown_colour || !same_picture(*shown_colour, adapter.colour) ||
            (text_blink_changed && blinking_characters(adapter.colour))) {
            colour->show_picture(render_colour_display(adapter.colour, picture_phase), colour_mark);
            shown_colour = adapter.colour;
        } else if (cursor_blink_changed && colour_cursor(adapter.colour)) {
            colour->show_cursor(colour_mark);
        }
        if (monochrome) {
            const std::optional<CursorMark> mono_mark =
                phase.cursor_on ? monochrome_cursor(adapter.monochrome) : std::nullopt;
            if (!shown_monochrome || !same_text(*shown_monochrome, adapter.monochrome) ||
                (text_blink_changed && has_blinking_characters(adapter.monochrome))) {
                monochrome->show_picture(render_monochrome_display(adapter.monochrome, picture_phase),
                                         mono_mark);
                shown_monochrome = adapter.monochrome;
            } else if (cursor_blink_changed && monochrome_cursor(adapter.monochrome)) {
                monochrome->show_cursor(mono_mark);
            }
        }
        const std::string line = status_line();
        if (line != shown_line) {
            colour->show_status(line);
            colour->set_title(status_title(line));
            shown_line = line;
        }
        shown_phase = phase;
        redraw = false;
        last_present_ms = ms;
    }

    static bool blinking_characters(const ColourAdapter& colour) {
        return colour.mode != VideoMode::graphics && has_blinking_characters(colour.text);
    }

    // How long a waiting program may sleep: until the next blink of what is
    // on the screens, and briefly while a joystick may be held over.
    int sleep_ms() const {
        Uint64 longest = stick != nullptr || controller != nullptr ? stick_sleep_ms : idle_sleep_ms;
        const bool blinking = colour_cursor(adapter.colour) || blinking_characters(adapter.colour) ||
                              (monochrome && (monochrome_cursor(adapter.monochrome) ||
                                              has_blinking_characters(adapter.monochrome)));
        if (blinking) {
            const Uint64 ms = sdl().GetTicks64();
            longest = std::min(longest, cursor_half_period_ms - ms % cursor_half_period_ms);
        }
        return static_cast<int>(longest);
    }

    // ---- Events ----

    void pump_events() {
        SDL_Event event;
        while (sdl().PollEvent(&event) != 0)
            handle(event);
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                throw ProgramEnd{ProgramEnd::Reason::window_closed};
            case SDL_WINDOWEVENT:
                window_event(event.window);
                break;
            case SDL_KEYDOWN:
                key_down(event.key);
                break;
            case SDL_TEXTINPUT:
                text_typed(event.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
                mouse_down(event.button);
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_JOYDEVICEADDED:
                open_stick(event.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_JOYDEVICEREMOVED:
                close_stick(event.jdevice.which);
                break;
            default:
                break;
        }
    }

    void window_event(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_CLOSE:
                throw ProgramEnd{ProgramEnd::Reason::window_closed};
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                redraw = true;
                break;
            default:
                break;
        }
    }

    // A key press arrives as a key event, and for a printable key also as
    // text right after it. Keys taken from the key event (the keypad, Alt
    // combinations: Alt+1 also types "1") have their text dropped.
    void key_down(const SDL_KeyboardEvent& event) {
        const SDL_Keysym& keysym = event.keysym;
        drop_next_text = alt_held(keysym.mod);
        const bool enter = keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER;
        if (enter && alt_held(keysym.mod)) {
            window_of(event.windowID).toggle_fullscreen();
            redraw = true;
            return;
        }
        if ((keysym.mod & KMOD_CTRL) != 0 &&
            (keysym.sym == SDLK_PAUSE || keysym.scancode == SDL_SCANCODE_PAUSE)) {
            break_pressed = true;
            return;
        }
        std::optional<Key> key = keypad_key(keysym.scancode, keysym.mod);
        if (!key) key = pressed_key(keysym);
        if (key) {
            keys.push_back(*key);
            drop_next_text = true;
        }
    }

    void text_typed(const char* text) {
        if (std::exchange(drop_next_text, false)) return;
        for (const char32_t character : decode_utf8(text)) {
            if (const auto code = unicode_to_cp437(character)) keys.push_back(Key::character(*code));
        }
    }

    void mouse_down(const SDL_MouseButtonEvent& event) {
        if (event.button != SDL_BUTTON_LEFT || event.windowID != colour->id()) return;
        if (adapter.colour.mode != VideoMode::graphics || !pen_events_on) return;
        if (const std::optional<PenPress> pixel = colour->screen_pixel_at(event.x, event.y)) {
            if (on_screen(pixel->x, pixel->y)) pen_latch = pixel;
        }
    }

    ScreenWindow& window_of(Uint32 id) {
        if (monochrome && monochrome->id() == id) return *monochrome;
        return *colour;
    }

    void open_stick(int device_index) {
        if (controller != nullptr || stick != nullptr) return;
        if (sdl().IsGameController(device_index)) {
            controller = sdl().GameControllerOpen(device_index);
        } else {
            stick = sdl().JoystickOpen(device_index);
        }
    }

    void close_stick(SDL_JoystickID instance) {
        if (controller != nullptr &&
            sdl().JoystickInstanceID(sdl().GameControllerGetJoystick(controller)) == instance) {
            sdl().GameControllerClose(controller);
            controller = nullptr;
        }
        if (stick != nullptr && sdl().JoystickInstanceID(stick) == instance) {
            sdl().JoystickClose(stick);
            stick = nullptr;
        }
    }

    static int stick_reading(Sint16 axis) { return joystick_centre + axis * joystick_centre / 32768; }

    // The program reads joystick A once at start for its centre, and again
    // only while the arrow follows it: then the strip names what stands for it.
    void note_stick() {
        if (++stick_reads < 2) return;
        const char* name = controller != nullptr ? sdl().GameControllerName(controller)
                           : stick != nullptr    ? sdl().JoystickName(stick)
                                                 : nullptr;
        if (controller == nullptr && stick == nullptr) {
            stick_note = "Joystick A: no game controller connected, it reads the centre";
        } else {
            stick_note = std::string("Joystick A: ") + (name != nullptr ? name : "game controller");
        }
    }

    JoystickPosition joystick() {
        note_stick();
        if (controller != nullptr) {
            return {stick_reading(sdl().GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX)),
                    stick_reading(sdl().GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY))};
        }
        if (stick != nullptr) {
            return {stick_reading(sdl().JoystickGetAxis(stick, 0)),
                    stick_reading(sdl().JoystickGetAxis(stick, 1))};
        }
        return {};
    }

    std::optional<Key> take_key() {
        if (keys.empty()) return std::nullopt;
        const Key key = keys.front();
        keys.pop_front();
        return key;
    }

    std::optional<Key> read_key() {
        pump_events();
        beeper.settle();
        const Uint64 poll_us = now_us();
        const bool waiting = poll_us - last_poll_us < tight_poll_us;
        std::optional<Key> key = take_key();
        if (!key) {
            present_if_changed(!waiting);
            if (waiting) {
                SDL_Event event;
                if (sdl().WaitEventTimeout(&event, sleep_ms()) != 0) {
                    handle(event);
                    pump_events();
                }
                key = take_key();
            }
        }
        last_poll_us = now_us();
        return key;
    }

    // The final screen stays until a key (not a lone modifier) or the close
    // button; a request to end the program ends the wait as well.
    void hold() {
        present_if_changed(false);
        while (termination_signal() == 0) {
            SDL_Event event;
            if (sdl().WaitEventTimeout(&event, sleep_ms()) == 0) {
                present_if_changed(false);
                continue;
            }
            switch (event.type) {
                case SDL_QUIT:
                    return;
                case SDL_KEYDOWN:
                    if (!is_modifier(event.key.keysym.sym) && !alt_held(event.key.keysym.mod)) return;
                    break;
                case SDL_WINDOWEVENT:
                    if (event.window.event == SDL_WINDOWEVENT_CLOSE) return;
                    window_event(event.window);
                    break;
                default:
                    break;
            }
            present_if_changed(false);
        }
    }
};

namespace {

// Whether a window system can be reached at all. Without one, SDL would try
// each of its video drivers in turn, some of which print complaints of their
// own, and end on one that draws into memory nobody sees.
bool display_named() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

WindowSize usable_area() {
    SDL_Rect bounds{};
    if (sdl().GetDisplayUsableBounds(0, &bounds) != 0) return {};
    return {bounds.w, bounds.h};
}

}  // namespace

std::unique_ptr<Window> Window::open(const Adapter& adapter, const WindowOptions& options,
                                     std::string& notice) {
    if (!display_named()) throw NoDisplay("no display to open a window on (DISPLAY is not set)");
    try {
        load_sdl();
    } catch (const std::runtime_error& error) {
        throw NoDisplay(error.what());
    }
    // The program's own handling of Ctrl+C and SIGTERM stays in force.
    sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window draws its own pixels: the window system's plain framebuffer
    // costs least, above all where OpenGL itself would run in software.
    sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (sdl().Init(SDL_INIT_VIDEO) != 0) {
        throw NoDisplay(std::string("no display to open a window on (") + sdl().GetError() + ")");
    }
    // Without a display SDL falls back to drawing into memory, which nobody sees.
    const std::string_view driver = sdl().GetCurrentVideoDriver();
    if (sdl().getenv("SDL_VIDEODRIVER") == nullptr && (driver == "offscreen" || driver == "dummy")) {
        sdl().Quit();
        throw NoDisplay("no display to open a window on");
    }
    sdl().InitSubSystem(SDL_INIT_GAMECONTROLLER);  // without controllers the keyboard still serves
    auto impl = std::make_unique<Impl>(adapter, options);
    try {
        const ScreenShape colour_shape{320, options.aspect ? 240 : 200, options.status_strip};
        const WindowSize usable = usable_area();
        const int scale = opening_scale(colour_shape, options.scale, usable);
        notice = scale_notice(options.scale, scale, usable);
        impl->colour = std::make_unique<ScreenWindow>("DOVA", colour_shape, scale);
        if (adapter.two_displays) {
            const WindowRect frame = impl->colour->frame();
            // Always 80 columns: twice as wide a base size, so that no column is lost.
            const ScreenShape monochrome_shape{640, 2 * colour_shape.logical_height_px, false};
            impl->monochrome =
                std::make_unique<ScreenWindow>("DOVA - monochrome display", monochrome_shape,
                                               std::max(1, scale / 2), frame.x_px + frame.width_px + 16);
        }
    } catch (...) {
        impl.reset();
        sdl().Quit();
        throw;
    }
    sdl().StartTextInput();
    on_termination(wake_on_termination);
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() {
    on_termination(nullptr);
    impl_.reset();
    sdl().Quit();
}

void Window::hold() {
    impl_->pen_events_on = false;
    impl_->stick_note.clear();
    impl_->hold();
}

std::optional<Key> Window::read_key() {
    return impl_->read_key();
}

JoystickPosition Window::joystick() {
    impl_->pump_events();
    return impl_->joystick();
}

void Window::light_pen_events(bool on) {
    impl_->pen_events_on = on;
    if (!on) impl_->pen_latch.reset();
}

std::optional<PenPress> Window::light_pen_query() {
    impl_->pump_events();
    return std::exchange(impl_->pen_latch, std::nullopt);
}

bool Window::break_requested() {
    impl_->pump_events();
    impl_->present_if_changed(true);
    return std::exchange(impl_->break_pressed, false);
}

void Window::beep() {
    impl_->beeper.beep();
}

void Window::mode_changed(VideoMode, bool) {}  // the next picture shows the new mode

void Window::status(std::string_view text) {
    impl_->status = text;
}

}  // namespace dova
