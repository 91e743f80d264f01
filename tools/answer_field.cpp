/*
 * Reads answers for the tools' dialogues: a line entry at a fixed place, whose outcome the Esc
 * flag gives, and the range check that turns typed numbers into 16-bit integers.
 */
#include "tools/answer_field.h"

#include <string>

#include "shell/line_entry.h"

namespace dova {

bool read_answer_at(Machine& machine, int row, int column, int limit) {
    machine.display.set_cursor(row, column);
    machine.display.print(std::string(static_cast<std::size_t>(limit), ' '));
    // Printing the blanks moved the cursor, so it is set again so the entry starts at column.
    machine.display.set_cursor(row, column);
    machine.state.entry_limit = limit;
    line_entry(machine);
    return machine.state.esc_flag == 0;
}

std::optional<int> rounded_answer(double value) {
    // The negated test also rejects NaN, for which both comparisons are false.
    if (!(value > -32768.5 && value < 32767.5)) return std::nullopt;
    return round_to_integer(value);
}

}  // namespace dova
