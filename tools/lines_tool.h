// F5: the LINES tool, a figure of straight lines drawn with the arrow.
#pragma once

#include "shell/machine.h"

namespace dova {

void lines_tool(Machine& machine);

}  // namespace dova
