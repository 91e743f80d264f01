// The keypad diagram: nine lines of 13 characters that a tool's instruction
// screen shows in columns 68 to 80, drawn with the box and arrow characters
// of the adapter's character set.
#pragma once

#include "shell/program_state.h"

namespace dova {

inline constexpr int keypad_diagram_width = 13;

// Fills state.keypad_diagram.
void build_keypad_diagram(ProgramState& state);

}  // namespace dova
