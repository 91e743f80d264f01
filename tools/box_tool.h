// F8: the BOX tool, a rectangle or an ellipse between two corners.
#pragma once

#include <string>

#include "shell/machine.h"

namespace dova {

void box_tool(Machine& machine);

// "R w D h L w U h" with each number in the system's decimal form
// (R 100D 50L 100U 50): right, down, left and up back to the start.
std::string rectangle_outline(int width, int height);

// The current object for corners chosen in any order: shape 'R' a drawing
// object with the rectangle outline, 'E' an ellipse object (no strings set);
// its origin (the chosen point) is the top-left corner, at scale 4.
void make_box_object(ProgramState& state, Point first_corner, Point second_corner, char shape);

}  // namespace dova
