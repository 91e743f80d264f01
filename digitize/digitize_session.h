// Main option 3: a drawing object made from points read back from the
// plotter's digitiser, written as the first object of a new editing run.
#pragma once

#include "shell/machine.h"

namespace dova {

void digitize_session(Machine& machine);

}  // namespace dova
