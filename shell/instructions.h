// A tool's instruction lines on the text screen, beside the keypad diagram.
#pragma once

#include "shell/machine.h"

namespace dova {

// Title screen, then instruction lines 0 to 8 each padded to 67 columns and
// followed by its keypad diagram line, then lines 9 to last_instruction_line.
void show_instructions(Machine& machine);

// show_instructions, but only with two displays (screen state 0).
void show_instructions_if_two_displays(Machine& machine);

}  // namespace dova
