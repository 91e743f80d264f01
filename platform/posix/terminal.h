// Whether an output of the program goes to a terminal, where a line can be
// rewritten in place (a progress line) rather than into a file or a pipe.
#pragma once

namespace dova {

bool error_output_is_terminal();

}  // namespace dova
