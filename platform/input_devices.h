// Keyboard, joystick and light pen, as the logic polls them. Nothing here waits
// for a key; a front end may sleep inside read_key while nothing is pending.
#pragma once

#include <cstdint>
#include <optional>

namespace dova {

// A key: one character, or an extended key (function, cursor, keypad and Alt
// keys) that the keyboard delivers as a zero followed by its scan code.
struct Key {
    bool extended = false;
    std::uint8_t code = 0;  // the character, or the scan code of an extended key

    static constexpr Key character(std::uint8_t c) { return {false, c}; }
    static constexpr Key scan(std::uint8_t s) { return {true, s}; }
    friend constexpr bool operator==(Key, Key) = default;
};

namespace scan_code {
inline constexpr std::uint8_t f1 = 59;  // F1..F10 = 59..68
inline constexpr std::uint8_t f10 = 68;
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t page_up = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t centre = 76;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t page_down = 81;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t del = 83;
inline constexpr std::uint8_t f11 = 133;
inline constexpr std::uint8_t f12 = 134;
inline constexpr std::uint8_t alt_1 = 120;  // Alt-1..Alt-9 = 120..128
inline constexpr std::uint8_t alt_0 = 129;
}  // namespace scan_code

struct JoystickPosition {
    int x = 100;
    int y = 100;
};

struct PenPress {
    int x = 0;  // graphics-screen pixels
    int y = 0;
};

class InputDevices {
public:
    virtual ~InputDevices() = default;
    virtual std::optional<Key> read_key() = 0;  // never waits for a key to come
    virtual JoystickPosition joystick() = 0;
    virtual void light_pen_events(bool on) = 0;
    // Whether the pen was pressed since the last query (the query clears it).
    virtual std::optional<PenPress> light_pen_query() = 0;
    // True once the user asked to break off a wait on a device (Ctrl+Break).
    virtual bool break_requested() = 0;
};

}  // namespace dova
