// EDIT's copy: a duplicate of the object pointed at, 10 pixels right and
// down, goes through the placement step and is appended to the working file.
#pragma once

#include "shell/machine.h"

namespace dova {

// The working file is closed. Finds the first object whose bounding box holds
// `selection`, reopens the working file for appending and offers the object,
// moved by (10, 10) and with the applied screen colours, in the placement
// step. Nothing happens when no object holds the point.
void copy_object(Machine& machine, Point selection);

}  // namespace dova
