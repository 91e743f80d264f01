// F8: the BOX tool, a rectangle or an ellipse between two corners.
#pragma once

#include "shell/machine.h"

namespace dova {

void box_tool(Machine& machine);

}  // namespace dova
