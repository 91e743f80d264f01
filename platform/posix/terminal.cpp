/*
 * True only when isatty reports that standard error is a terminal.
 */
#include "platform/posix/terminal.h"

#include <unistd.h>

namespace dova {

bool error_output_is_terminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace dova
