// The window front end. Keys, mouse clicks and controller moves are turned
// into the system's input as they arrive; the picture is presented only when
// the adapter's data or a blink phase has changed. When the program polls the
// keyboard in a tight loop with nothing pending, the thread sleeps on window
// events, so an idle program uses no measurable processor time.
#include "platform/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "platform/failure.h"
#include "platform/headless/cp437_unicode.h"
#include "platform/render.h"
#include "platform/sdl/beeper.h"
#include "platform/sdl/keyboard_map.h"
#include "platform/sdl/screen_window.h"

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
    return SDL_GetPerformanceCounter() * 1000000 / SDL_GetPerformanceFrequency();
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

    Impl(const Adapter& a, const WindowOptions& o) : adapter(a), options(o) {}

    ~Impl() {
        if (controller != nullptr) SDL_GameControllerClose(controller);
        if (stick != nullptr) SDL_JoystickClose(stick);
    }

    BlinkPhase phase_now() const {
        const Uint64 ms = SDL_GetTicks64();
        return {(ms / text_half_period_ms) % 2 == 0, (ms / cursor_half_period_ms) % 2 == 0};
    }

    // ---- Presenting ----

    // Pictures are rendered without the cursor; the window draws it over
    // them, so that its blinking needs no new picture.
    void present_if_changed(bool busy) {
        const Uint64 ms = SDL_GetTicks64();
        if (busy && ms - last_present_ms < frame_ms) return;
        const BlinkPhase phase = phase_now();
        const bool text_blink_changed = phase.blinking_text_on != shown_phase.blinking_text_on;
        const bool cursor_blink_changed = phase.cursor_on != shown_phase.cursor_on;
        const BlinkPhase picture_phase{phase.blinking_text_on, false};

        const std::optional<CursorMark> colour_mark =
            phase.cursor_on ? colour_cursor(adapter.colour) : std::nullopt;
        if (redraw || !shown_colour || !same_picture(*shown_colour, adapter.colour) ||
            (text_blink_changed && blinking_characters(adapter.colour))) {
            colour->present(render_colour_display(adapter.colour, picture_phase), colour_mark);
            shown_colour = adapter.colour;
        } else if (cursor_blink_changed && colour_cursor(adapter.colour)) {
            colour->present_again(colour_mark);
        }
        if (monochrome) {
            const std::optional<CursorMark> mono_mark =
                phase.cursor_on ? monochrome_cursor(adapter.monochrome) : std::nullopt;
            if (redraw || !shown_monochrome || !same_text(*shown_monochrome, adapter.monochrome) ||
                (text_blink_changed && has_blinking_characters(adapter.monochrome))) {
                monochrome->present(render_monochrome_display(adapter.monochrome, picture_phase), mono_mark);
                shown_monochrome = adapter.monochrome;
            } else if (cursor_blink_changed && monochrome_cursor(adapter.monochrome)) {
                monochrome->present_again(mono_mark);
            }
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
            const Uint64 ms = SDL_GetTicks64();
            longest = std::min(longest, cursor_half_period_ms - ms % cursor_half_period_ms);
        }
        return static_cast<int>(longest);
    }

    // ---- Events ----

    void pump_events() {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0)
            handle(event);
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                throw ProgramEnd{ProgramEnd::Reason::window_closed};
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    throw ProgramEnd{ProgramEnd::Reason::window_closed};
                }
                redraw = true;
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

    // A key press arrives as a key event, and for a printable key also as
    // text right after it. Keys taken from the key event (the keypad, Alt
    // combinations: Alt+1 also types "1") have their text dropped.
    void key_down(const SDL_KeyboardEvent& event) {
        const SDL_Keysym& keysym = event.keysym;
        drop_next_text = alt_held(keysym.mod);
        const bool enter = keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER;
        if (enter && alt_held(keysym.mod)) {
            window_of(event.windowID).toggle_fullscreen();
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

    static std::u32string decode_utf8(const std::string& text) {
        std::u32string out;
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
            for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k) {
                c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
            }
            out.push_back(c);
            i += static_cast<std::size_t>(length);
        }
        return out;
    }

    void mouse_down(const SDL_MouseButtonEvent& event) {
        if (event.button != SDL_BUTTON_LEFT || event.windowID != colour->id()) return;
        if (adapter.colour.mode != VideoMode::graphics || !pen_events_on) return;
        // Mouse positions arrive in the window's logical size.
        const int x = event.x * screen_width_px / colour->logical_width();
        const int y = event.y * screen_height_px / colour->logical_height();
        if (on_screen(x, y)) pen_latch = PenPress{x, y};
    }

    ScreenWindow& window_of(Uint32 id) {
        if (monochrome && monochrome->id() == id) return *monochrome;
        return *colour;
    }

    void open_stick(int device_index) {
        if (controller != nullptr || stick != nullptr) return;
        if (SDL_IsGameController(device_index)) {
            controller = SDL_GameControllerOpen(device_index);
        } else {
            stick = SDL_JoystickOpen(device_index);
        }
    }

    void close_stick(SDL_JoystickID instance) {
        if (controller != nullptr &&
            SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == instance) {
            SDL_GameControllerClose(controller);
            controller = nullptr;
        }
        if (stick != nullptr && SDL_JoystickInstanceID(stick) == instance) {
            SDL_JoystickClose(stick);
            stick = nullptr;
        }
    }

    static int stick_reading(Sint16 axis) { return joystick_centre + axis * joystick_centre / 32768; }

    JoystickPosition joystick() const {
        if (controller != nullptr) {
            return {stick_reading(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX)),
                    stick_reading(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY))};
        }
        if (stick != nullptr) {
            return {stick_reading(SDL_JoystickGetAxis(stick, 0)),
                    stick_reading(SDL_JoystickGetAxis(stick, 1))};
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
                if (SDL_WaitEventTimeout(&event, sleep_ms()) != 0) {
                    handle(event);
                    pump_events();
                }
                key = take_key();
            }
        }
        last_poll_us = now_us();
        return key;
    }
};

std::unique_ptr<Window> Window::open(const Adapter& adapter, const WindowOptions& options) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // A 320 x 200 picture needs no graphics processor: the plain software
    // renderer on the window system's own framebuffer costs least, above all
    // where OpenGL itself runs in software. (Environment variables win.)
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw NoDisplay(std::string("no display to open a window on (") + SDL_GetError() + ")");
    }
    // Without a display SDL falls back to drawing into memory, which nobody sees.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && (driver == "offscreen" || driver == "dummy")) {
        SDL_Quit();
        throw NoDisplay("no display to open a window on");
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // without controllers the keyboard still serves
    auto impl = std::make_unique<Impl>(adapter, options);
    try {
        const int logical_height = options.aspect ? 240 : 200;
        impl->colour =
            std::make_unique<ScreenWindow>("DOVA", 320, logical_height, options.scale, options.fullscreen);
        if (adapter.two_displays) {
            int x = 0, y = 0, width = 0, height = 0;
            impl->colour->position(x, y, width, height);
            // Always 80 columns: twice as wide a base size, so that no column is lost.
            impl->monochrome =
                std::make_unique<ScreenWindow>("DOVA - monochrome display", 640, 2 * logical_height,
                                               std::max(1, options.scale / 2), false, x + width + 16);
        }
    } catch (...) {
        impl.reset();
        SDL_Quit();
        throw;
    }
    SDL_StartTextInput();
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() {
    impl_.reset();
    SDL_Quit();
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

void Window::mode_changed(VideoMode, bool) {
    impl_->redraw = true;
}

void Window::status(std::string_view text) {
    impl_->colour->set_title(text.empty() ? std::string("DOVA") : "DOVA - " + std::string(text));
}

}  // namespace dova
