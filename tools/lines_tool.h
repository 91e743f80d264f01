// F5: the LINES tool, a figure of straight lines drawn with the arrow, and
// the point append it shares with digitising.
#pragma once

#include "shell/machine.h"

namespace dova {

void lines_tool(Machine& machine);

// Adds the chosen point to the point list as a move ('M') or a draw ('D') and
// draws its preview; an M after a move replaces that move, and the first point
// of a list is always a move. A point that would give the figure more outline
// strings than an object holds is refused with a beep: false, nothing changed.
bool append_point(Machine& machine, char key);

// Makes the current object a drawing object from the point list (2 or more
// points), at scale 4 and without paint points.
void make_drawing_object(ProgramState& state);

}  // namespace dova
