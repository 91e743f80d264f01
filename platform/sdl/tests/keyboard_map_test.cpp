// Host keys to the system's keys: the numeric keypad with Num Lock and Shift,
// function keys with their Shift, Ctrl and Alt layers, Alt and Ctrl combinations.
#include "platform/sdl/keyboard_map.h"

#include <gtest/gtest.h>

namespace dova {
namespace {

// Builds a keysym from the keycode alone, deriving the scancode through SDL's current keymap so
// that pressed_key sees a matching pair.
SDL_Keysym keysym(SDL_Keycode symbol, Uint16 modifiers = KMOD_NONE) {
    SDL_Keysym key{};
    key.scancode = SDL_GetScancodeFromKey(symbol);
    key.sym = symbol;
    key.mod = modifiers;
    return key;
}

TEST(KeypadKeys, NumLockAndShiftTogetherDecideBetweenDigitAndCursorKey) {
    // Without Num Lock or Shift the keypad gives scan codes 71 to 83, the same values the Home,
    // PageDown and Delete keys give in the next test. Shift or Num Lock alone gives the printed
    // character, and both together cancel back to scan codes.
    struct Case {
        SDL_Scancode scancode;
        Uint16 modifiers;
        Key key;
    } cases[] = {
        {SDL_SCANCODE_KP_7, KMOD_NONE, Key::scan(71)},
        {SDL_SCANCODE_KP_8, KMOD_NONE, Key::scan(72)},
        {SDL_SCANCODE_KP_9, KMOD_NONE, Key::scan(73)},
        {SDL_SCANCODE_KP_4, KMOD_NONE, Key::scan(75)},
        {SDL_SCANCODE_KP_5, KMOD_NONE, Key::scan(76)},
        {SDL_SCANCODE_KP_6, KMOD_NONE, Key::scan(77)},
        {SDL_SCANCODE_KP_1, KMOD_NONE, Key::scan(79)},
        {SDL_SCANCODE_KP_2, KMOD_NONE, Key::scan(80)},
        {SDL_SCANCODE_KP_3, KMOD_NONE, Key::scan(81)},
        {SDL_SCANCODE_KP_0, KMOD_NONE, Key::scan(82)},
        {SDL_SCANCODE_KP_PERIOD, KMOD_NONE, Key::scan(83)},
        {SDL_SCANCODE_KP_7, KMOD_LSHIFT, Key::character('7')},  // Shift: digits
        {SDL_SCANCODE_KP_3, KMOD_RSHIFT, Key::character('3')},
        {SDL_SCANCODE_KP_5, KMOD_LSHIFT, Key::character('5')},
        {SDL_SCANCODE_KP_7, KMOD_NUM, Key::character('7')},  // Num Lock: digits
        {SDL_SCANCODE_KP_PERIOD, KMOD_NUM, Key::character('.')},
        {SDL_SCANCODE_KP_7, KMOD_NUM | KMOD_LSHIFT, Key::scan(71)},  // both: cursor keys again
        {SDL_SCANCODE_KP_2, KMOD_NUM | KMOD_RSHIFT, Key::scan(80)},
        {SDL_SCANCODE_KP_ENTER, KMOD_NONE, Key::character(13)},
        {SDL_SCANCODE_KP_PLUS, KMOD_NUM, Key::character('+')},
        {SDL_SCANCODE_KP_MULTIPLY, KMOD_NONE, Key::character('*')},
    };
    for (const Case& c : cases) {
        // Labels a failing case with its scancode's name and modifier bits, since every case runs
        // inside one test.
        SCOPED_TRACE(testing::Message() << SDL_GetScancodeName(c.scancode) << " modifiers " << c.modifiers);
        EXPECT_EQ(keypad_key(c.scancode, c.modifiers), c.key);
    }
    // keypad_key gives no key for scancodes off the keypad, such as the separate Home key.
    EXPECT_FALSE(keypad_key(SDL_SCANCODE_7, KMOD_NONE));  // the digit row is typed text
    EXPECT_FALSE(keypad_key(SDL_SCANCODE_HOME, KMOD_NONE));
}

TEST(PressedKeys, KeysThatArriveAsKeyEvents) {
    // Function keys sit at fixed values: F1 is 59, Shift F1 84, Ctrl F1 94 and Alt F1 104, while
    // F11 and F12 are 133 and 134 and Alt F12 is 140. Alt with the digit row runs from 120 for 1
    // to 129 for 0. Ctrl with a letter gives its control character, 3 for c and 26 for z.
    struct Case {
        SDL_Keycode symbol;
        Uint16 modifiers;
        // Right Alt alone counts as Alt (Alt 3 gives 122); pressed_key leaves the key empty only
        // when KMOD_MODE is added.
        std::optional<Key> key;
    } cases[] = {
        {SDLK_RETURN, KMOD_NONE, Key::character(13)},
        {SDLK_ESCAPE, KMOD_NONE, Key::character(27)},
        {SDLK_BACKSPACE, KMOD_NONE, Key::character(8)},
        {SDLK_TAB, KMOD_NONE, Key::character(9)},
        {SDLK_TAB, KMOD_LSHIFT, Key::scan(15)},
        {SDLK_F1, KMOD_NONE, Key::scan(59)},
        {SDLK_F10, KMOD_NONE, Key::scan(68)},
        {SDLK_F11, KMOD_NONE, Key::scan(133)},
        {SDLK_F12, KMOD_NONE, Key::scan(134)},
        {SDLK_F1, KMOD_LSHIFT, Key::scan(84)},
        {SDLK_F1, KMOD_LCTRL, Key::scan(94)},
        {SDLK_F1, KMOD_LALT, Key::scan(104)},
        {SDLK_F12, KMOD_LALT, Key::scan(140)},
        {SDLK_HOME, KMOD_NONE, Key::scan(71)},
        {SDLK_PAGEDOWN, KMOD_NONE, Key::scan(81)},
        {SDLK_DELETE, KMOD_NONE, Key::scan(83)},
        {SDLK_1, KMOD_LALT, Key::scan(120)},
        {SDLK_3, KMOD_RALT, Key::scan(122)},
        {SDLK_9, KMOD_LALT, Key::scan(128)},
        {SDLK_0, KMOD_LALT, Key::scan(129)},
        {SDLK_a, KMOD_LALT, Key::scan(30)},
        {SDLK_q, KMOD_LALT, Key::scan(16)},
        {SDLK_m, KMOD_LALT, Key::scan(50)},
        {SDLK_c, KMOD_LCTRL, Key::character(3)},
        {SDLK_z, KMOD_RCTRL, Key::character(26)},
        // Plain printable keys come as text, and so does AltGr on layouts that type with it.
        {SDLK_a, KMOD_NONE, std::nullopt},
        {SDLK_1, KMOD_LSHIFT, std::nullopt},
        {SDLK_q, KMOD_RALT | KMOD_MODE, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << SDL_GetKeyName(c.symbol) << " modifiers " << c.modifiers);
        EXPECT_EQ(pressed_key(keysym(c.symbol, c.modifiers)), c.key);
    }
}

}  // namespace
}  // namespace dova
