// Which object a point on the screen picks: the bounding box of an object as
// the EDIT tool sees it, both ends included.
#pragma once

#include "shell/machine.h"

namespace dova {

// Whether the point lies in the current object's bounding box: origin x <= px
// <= origin x + scale field x width x 0.25, and the same for y with the
// height. The scaled size is the integer product scale x width taken a
// quarter of in single precision, so the right and bottom edges count. A text
// object is measured by the width and height of its header.
bool in_bounding_box(const ProgramState& state, Point point);

}  // namespace dova
