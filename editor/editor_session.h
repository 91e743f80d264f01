// Main option 1: the graph editor around the drawing tools. The working file
// and the recovery file, the function-key menu, the help pages and the end of
// an editing run.
#pragma once

#include "shell/machine.h"

namespace dova {

// The editor from main option 1; returns to the main menu.
void editor_session(Machine& machine);

// The first start of an editing run in a program run: the working file an
// earlier run left becomes the recovery file and is offered. Later calls do
// nothing. False when the user left the recovery question with Esc.
bool start_editing_once(Machine& machine);

// The function-key menu of a running editing run (also entered by digitising
// after it wrote its object); returns to the main menu when the run ends.
void function_key_menu(Machine& machine);

}  // namespace dova
