/*
 * Turns SDL key events into Keys. A key press is tried as a function key, then a cursor or editing
 * key, then one of a few fixed control characters, then an Alt or Ctrl combination. The numeric
 * keypad is matched separately by physical scancode, and what it produces depends on Num Lock and
 * Shift. Extended keys become scan-code Keys, and the others become one-character Keys.
 */
#include "platform/sdl/keyboard_map.h"

#include <array>
#include <string_view>

namespace dova {

namespace {

// One keypad key: its digit when the digit is wanted, and otherwise its cursor-key scan code.
struct KeypadKey {
    SDL_Scancode scancode;
    char digit;
    std::uint8_t scan;  // without Num Lock
};

// The cursor-key codes are the same ones editing_key gives the separate cursor keys.
constexpr std::array keypad{
    KeypadKey{SDL_SCANCODE_KP_7, '7', scan_code::home},
    KeypadKey{SDL_SCANCODE_KP_8, '8', scan_code::up},
    KeypadKey{SDL_SCANCODE_KP_9, '9', scan_code::page_up},
    KeypadKey{SDL_SCANCODE_KP_4, '4', scan_code::left},
    KeypadKey{SDL_SCANCODE_KP_5, '5', scan_code::centre},
    KeypadKey{SDL_SCANCODE_KP_6, '6', scan_code::right},
    KeypadKey{SDL_SCANCODE_KP_1, '1', scan_code::end},
    KeypadKey{SDL_SCANCODE_KP_2, '2', scan_code::down},
    KeypadKey{SDL_SCANCODE_KP_3, '3', scan_code::page_down},
    KeypadKey{SDL_SCANCODE_KP_0, '0', scan_code::insert},
    KeypadKey{SDL_SCANCODE_KP_PERIOD, '.', scan_code::del},
};

// Scan codes of the letter keys, which Alt+letter sends.
constexpr std::string_view letters_by_scan_code_16 = "qwertyuiop";
// Each string lists one row of letter keys in order, so a letter's code is its position plus the
// row's first code; e.g. 'w' is 16 + 1 = 17.
constexpr std::string_view letters_by_scan_code_30 = "asdfghjkl";
constexpr std::string_view letters_by_scan_code_44 = "zxcvbnm";

// Only letter keycodes below 128 can match; e.g. 'k' is at position 7 in the middle row, giving
// 37.
std::optional<std::uint8_t> letter_scan_code(SDL_Keycode symbol) {
    for (auto [row, first] : {std::pair{letters_by_scan_code_16, 16}, std::pair{letters_by_scan_code_30, 30},
                              std::pair{letters_by_scan_code_44, 44}}) {
        const std::size_t at = row.find(static_cast<char>(symbol));
        if (symbol < 128 && at != std::string_view::npos)
            return static_cast<std::uint8_t>(first + static_cast<int>(at));
    }
    return std::nullopt;
}

// F1..F10 are 59..68, with Shift 84.., Ctrl 94.., Alt 104..; F11/F12 133/134,
// with Shift 135/136, Ctrl 137/138, Alt 139/140.
std::optional<Key> function_key(SDL_Keycode symbol, Uint16 modifiers) {
    // Alt takes precedence over Ctrl and Ctrl over Shift, giving one layer from 0 to 3.
    const int shift = (modifiers & KMOD_SHIFT) != 0 ? 1 : 0;
    const int ctrl = (modifiers & KMOD_CTRL) != 0 ? 1 : 0;
    const int alt = alt_held(modifiers) ? 1 : 0;
    const int layer = alt != 0 ? 3 : ctrl != 0 ? 2 : shift;
    // F1 to F10 are consecutive keycodes, so n counts from 0. Ctrl+F3, for example, is 94 + 2 =
    // 96.
    if (symbol >= SDLK_F1 && symbol <= SDLK_F10) {
        const int n = static_cast<int>(symbol - SDLK_F1);
        constexpr std::array<int, 4> first{scan_code::f1, 84, 94, 104};
        return Key::scan(static_cast<std::uint8_t>(first[static_cast<std::size_t>(layer)] + n));
    }
    // F11 and F12 go in pairs per layer; e.g. Shift+F12 is 133 + 2 + 1 = 136 and Alt+F11 is 139.
    if (symbol == SDLK_F11 || symbol == SDLK_F12) {
        const int n = symbol == SDLK_F11 ? 0 : 1;
        return Key::scan(static_cast<std::uint8_t>(scan_code::f11 + 2 * layer + n));
    }
    return std::nullopt;
}

// These are the separate cursor and editing keys, which give scan codes with any modifiers held.
std::optional<Key> editing_key(SDL_Keycode symbol) {
    switch (symbol) {
        case SDLK_HOME:
            return Key::scan(scan_code::home);
        case SDLK_UP:
            return Key::scan(scan_code::up);
        case SDLK_PAGEUP:
            return Key::scan(scan_code::page_up);
        case SDLK_LEFT:
            return Key::scan(scan_code::left);
        case SDLK_RIGHT:
            return Key::scan(scan_code::right);
        case SDLK_END:
            return Key::scan(scan_code::end);
        case SDLK_DOWN:
            return Key::scan(scan_code::down);
        case SDLK_PAGEDOWN:
            return Key::scan(scan_code::page_down);
        case SDLK_INSERT:
            return Key::scan(scan_code::insert);
        case SDLK_DELETE:
            return Key::scan(scan_code::del);
        default:
            return std::nullopt;
    }
}

// Alt with a digit, minus, equals or a letter gives an extended key; any other key gives nothing.
std::optional<Key> alt_combination(SDL_Keycode symbol) {
    if (symbol == SDLK_0) return Key::scan(scan_code::alt_0);
    // Alt+1 to Alt+9 are consecutive codes starting at alt_1.
    if (symbol >= SDLK_1 && symbol <= SDLK_9) {
        return Key::scan(static_cast<std::uint8_t>(scan_code::alt_1 + (symbol - SDLK_1)));
    }
    if (symbol == SDLK_MINUS) return Key::scan(130);
    if (symbol == SDLK_EQUALS) return Key::scan(131);
    if (const auto scan = letter_scan_code(symbol)) return Key::scan(*scan);
    return std::nullopt;
}

}  // namespace

// AltGr often arrives with KMOD_MODE set alongside Alt; that combination does not count as Alt.
bool alt_held(Uint16 modifiers) {
    return (modifiers & KMOD_ALT) != 0 && (modifiers & KMOD_MODE) == 0;
}

// The keypad is matched by scancode, so it keeps working whatever the keyboard layout is.
std::optional<Key> keypad_key(SDL_Scancode scancode, Uint16 modifiers) {
    const bool num_lock = (modifiers & KMOD_NUM) != 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    for (const KeypadKey& key : keypad) {
        if (key.scancode != scancode) continue;
        // Digits come when exactly one of Num Lock and Shift is on; e.g. Num Lock with Shift gives
        // the cursor key.
        if (num_lock != shift) return Key::character(static_cast<std::uint8_t>(key.digit));
        return Key::scan(key.scan);
    }
    switch (scancode) {
        case SDL_SCANCODE_KP_ENTER:
            return Key::character(13);
        case SDL_SCANCODE_KP_PLUS:
            return Key::character('+');
        case SDL_SCANCODE_KP_MINUS:
            return Key::character('-');
        case SDL_SCANCODE_KP_MULTIPLY:
            return Key::character('*');
        case SDL_SCANCODE_KP_DIVIDE:
            return Key::character('/');
        default:
            return std::nullopt;
    }
}

// The function and editing keys are tried first, so they win over the Alt and Ctrl combinations.
std::optional<Key> pressed_key(const SDL_Keysym& keysym) {
    const SDL_Keycode symbol = keysym.sym;
    const Uint16 modifiers = keysym.mod;
    if (const auto key = function_key(symbol, modifiers)) return key;
    if (const auto key = editing_key(symbol)) return key;
    switch (symbol) {
        case SDLK_RETURN:
            return Key::character(13);
        case SDLK_ESCAPE:
            return Key::character(27);
        case SDLK_BACKSPACE:
            return Key::character(8);
        case SDLK_TAB:
            // Shift+Tab is the extended key with scan code 15, and plain Tab is character 9.
            return (modifiers & KMOD_SHIFT) != 0 ? Key::scan(15) : Key::character(9);
        default:
            break;
    }
    // With Alt held, a key that is not an Alt combination gives nothing and is not tried with
    // Ctrl.
    if (alt_held(modifiers)) return alt_combination(symbol);
    // Ctrl+a to Ctrl+z give characters 1 to 26; every other key gives nothing here.
    if ((modifiers & KMOD_CTRL) != 0 && symbol >= SDLK_a && symbol <= SDLK_z) {
        return Key::character(static_cast<std::uint8_t>(symbol - SDLK_a + 1));
    }
    return std::nullopt;
}

}  // namespace dova
