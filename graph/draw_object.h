// Draws the current object on the graphics screen: its outline (shape strings
// after the object placement form, or an ellipse), then its paint fills.
#pragma once

#include <string>

#include "shell/machine.h"

namespace dova {

// "BM x,yC cS s" with each number in the system's decimal form.
std::string object_placement_form(const ProgramState& state);

// Draws the current object. The screen colours are set to the object's
// background colour and palette only when they differ from the applied ones.
void draw_object(Machine& machine);

// Pulls the origin back to the arrow's upper limits, keeps it there, then draws.
void draw_object_within_limits(Machine& machine);

}  // namespace dova
