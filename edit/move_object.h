// EDIT's move: the working file is rewritten without the object pointed at,
// which then goes through the placement step and, written with W, becomes the
// last object of the file.
#pragma once

#include "shell/machine.h"

namespace dova {

// The working file is closed. Renames it to the recovery file DOVAX.GRF,
// rewrites and redraws every object but the first whose bounding box holds
// `selection` (all of them with the applied screen colours), syncs the new
// working file once, and offers the selected object in the placement step
// (Esc there deletes it from the drawing). Deletes DOVAX.GRF at the end; a
// missing one is no failure. Pointing at no object rewrites the file unchanged.
//
// Whenever the program stops, one of the two files holds every object: the
// recovery file keeps the old drawing until the new working file holds all
// the objects it is meant to, and only then goes.
void move_object(Machine& machine, Point selection);

}  // namespace dova
