// The answer fields of the tools' text-screen dialogues: a line entry at a
// fixed row and column, asked again at the same place after a wrong answer.
#pragma once

#include <optional>

#include "shell/machine.h"

namespace dova {

// Blanks `limit` columns from (row, column), then reads up to `limit`
// characters there. False when Esc ended the entry.
bool read_answer_at(Machine& machine, int row, int column, int limit);

// The whole number a typed answer rounds to, or nothing when its value lies
// outside the 16-bit range (such an answer is simply a wrong one).
std::optional<int> rounded_answer(double value);

}  // namespace dova
