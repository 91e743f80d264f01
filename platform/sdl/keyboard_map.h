// Host keys as the system's keys: one-character keys, and extended keys with
// the scan codes of the original keyboard.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/input_devices.h"

namespace dova {

// Whether a modifier state counts as Alt for key combinations (AltGr, which
// types characters on many layouts, does not).
bool alt_held(Uint16 modifiers);

// The numeric keypad: a digit (or ".") when exactly one of Num Lock and Shift
// is on, else the cursor key; Enter and the operators are characters.
// Nothing for keys off the keypad.
std::optional<Key> keypad_key(SDL_Scancode scancode, Uint16 modifiers);

// A key press that arrives as a key event rather than as typed text: control
// keys, function, cursor and editing keys, Alt and Ctrl combinations.
std::optional<Key> pressed_key(const SDL_Keysym& keysym);

}  // namespace dova
