// The frame of every dialogue on the text screen: the title on row 1, the
// status line on row 25, the cursor at the first prompt row.
#pragma once

#include "shell/machine.h"

namespace dova {

// Clears the text screen, writes "DOVA" black on white at row 1, column 26,
// the status line (with the object count in main option 1) and leaves the
// cursor at row 3, column 1 with text colours green on black.
void show_title_screen(Machine& machine);

}  // namespace dova
