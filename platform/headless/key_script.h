// Key scripts: what a headless run types, as a text file.
//
// Every byte types the one-character key it is, except CR and LF (ignored)
// and "{", which starts a named key ending at "}". Names are case-insensitive:
//   {Enter} {Esc} {Backspace} {Tab} {Char N}          one-character keys
//   {F1}..{F12} {Home} {Up} {PgUp} {Left} {Center} {Right} {End} {Down}
//   {PgDn} {Ins} {Del} {Alt-0}..{Alt-9} {Scan N}       extended keys
//   {Shift-Home}..{Shift-PgDn}                         keypad digits "7".."3"
//   {Pen X,Y}  light-pen press at pixel (X, Y)
//   {Joy X,Y}  joystick A reads (X, Y) from then on
//   {Ahead} ... {/Ahead}  keys typed ahead, waiting all at once
//   {Idle N}   N more polls that find the keyboard empty (at most 2^31 - 2
//              before one step)
//   {Break}    Ctrl+Break: the next wait on a device that asks is broken off
// Before each key the program finds the keyboard empty once, as when a person
// types; inside an Ahead block only before the block's first key.
#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/input_devices.h"

namespace dova {

struct ScriptStep {
    enum class Kind {
        key,         // the program reads `key`
        pen,         // the light pen is pressed at (x, y)
        joystick,    // joystick A reads (x, y) from now on
        ctrl_break,  // Ctrl+Break: break_requested() is true once
        end,         // the script is used up: the run ends
    };
    Kind kind = Kind::end;
    Key key;
    int x = 0;
    int y = 0;
    int empty_polls_before = 0;  // polls answered "no key" before the step is taken
    friend bool operator==(const ScriptStep&, const ScriptStep&) = default;
};

// A malformed script; what() is one line naming the line and column.
class KeyScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The steps of a script, always ending with one Kind::end step.
std::vector<ScriptStep> parse_key_script(std::string_view text);

}  // namespace dova
