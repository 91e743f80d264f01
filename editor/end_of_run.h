// The end of an editing run (Esc at the function-key menu): the working file
// is erased, or renamed to a graph file of the user's choice.
#pragma once

#include "shell/machine.h"

namespace dova {

// True when the run is over (nothing was written, or the working file was
// erased or renamed); false when the user backed out with Esc and the run
// goes on at the function-key menu, the working file open for appending.
bool end_editing_run(Machine& machine);

}  // namespace dova
