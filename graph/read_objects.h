// F4: reads graph objects from a graph file into the editor.
#pragma once

#include "shell/machine.h"

namespace dova {

void read_objects_from_file(Machine& machine);

}  // namespace dova
