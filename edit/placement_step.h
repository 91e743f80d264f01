// The placement step every new or changed object goes through before it is
// stored: the object's image follows the arrow keys, and the user rescales,
// flips, paints and recolours it, then writes it (W) or drops it (Esc).
#pragma once

#include "shell/machine.h"

namespace dova {

// The current object is complete and the text screen shown. Returns with the
// text screen shown and no paint points; the object was written if and only
// if the user pressed W (its origin then lies one object height lower).
void placement_step(Machine& machine);

// The same for a text object whose caller filled instruction lines 0..10:
// only move, colours, A, B, U, D, W and Esc; the W line is line 11.
void placement_step_for_text(Machine& machine);

// The object alone drawn on a clear screen and captured as the moving image,
// then the picture without it put back from the screen snapshot (when there
// is one): what the step does after every change of the object.
void redraw_and_capture(Machine& machine);

// The largest scale field at which the object still fits the screen and its
// outline can be drawn: min(1276 / width, 796 / height), 999 for a zero
// size, and never above what shape strings can scale.
int largest_scale(const CurrentObject& object);

}  // namespace dova
