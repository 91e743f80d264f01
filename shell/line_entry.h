// The one keyboard line entry every dialogue answers through, and the key
// translation it shares with the arrow.
#pragma once

#include <string_view>

#include "shell/machine.h"

namespace dova {

// Reads keys at the cursor until Enter or Esc, accepting at most
// state.entry_limit characters (0: only Esc ends the entry). Leaves the text in
// state.entered_text and sets state.esc_flag for Esc; blanks row 2 and leaves
// the cursor at the start of row 4 (row 5 on the 40-column screen).
void line_entry(Machine& machine);

// Polls the keyboard until a key is available and returns it.
Key wait_for_key(Machine& machine);

// Acts on state.last_key: Esc sets the Esc flag; a to z become capitals unless
// the lowercase flag is set. Extended keys stay unchanged.
void translate_key(ProgramState& state);

// The numeric value of a typed text: its leading number (blanks skipped,
// optional sign, digits, fraction, exponent), 0 when it starts with no number.
double numeric_value(std::string_view text);

// A real value rounded to the nearest integer, halves away from zero; a value
// outside the 16-bit range fails with the overflow error (code 6).
int round_to_integer(double value);

}  // namespace dova
