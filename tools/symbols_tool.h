// F7: the SYMBOLS tool, a symbol of the library file.
#pragma once

#include "shell/machine.h"

namespace dova {

void symbols_tool(Machine& machine);

}  // namespace dova
