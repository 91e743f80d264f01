// Switching between the text screen and the graphics screen, on one colour
// display or on two displays, with the screen snapshot taken on the way back.
#pragma once

#include "shell/machine.h"

namespace dova {

// Toggles the screen by state.screen_state (1 <-> 2 on one display; with two
// displays, state 0, the active display is swapped). The graphics side applies
// the background colour and palette; the text side first saves the whole
// graphics screen into state.screen_snapshot when state.snapshot_request is set.
void switch_screens(Machine& machine);

// Puts the screen snapshot back at (0, 0), replacing the graphics screen, when
// the object count is not 0: the picture made so far, shown again after a
// text dialogue.
void put_back_screen_snapshot(Machine& machine);

}  // namespace dova
