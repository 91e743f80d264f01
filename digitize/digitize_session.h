// Main option 3: a drawing object made from points read back from the
// plotter's digitiser, written as the first object of a new editing run.
#pragma once

#include "shell/machine.h"

namespace dova {

// Without a plotter, returns at once. Otherwise shows the instructions of the
// plotter's family, opens the link and takes points from the digitizing sight
// (E in HP-GL; D or M in type 2), shown on the graphics screen as they come;
// U takes the last one back. W, or the 400th point, writes them as one drawing
// object into a new working file and continues at the editor's function-key
// menu; Esc, or Ctrl+Break while the link waits, returns to the main menu with
// nothing written.
void digitize_session(Machine& machine);

}  // namespace dova
