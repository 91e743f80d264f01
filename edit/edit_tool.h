// F10: the EDIT tool, moves or copies an object of the working file.
#pragma once

#include "shell/machine.h"

namespace dova {

void edit_objects(Machine& machine);

}  // namespace dova
