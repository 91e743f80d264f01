// F9: the GEOM tool, generated geometric curves.
#pragma once

#include "shell/machine.h"

namespace dova {

void geom_tool(Machine& machine);

}  // namespace dova
