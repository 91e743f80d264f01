// The arrow: a 5 x 5 arrow image (or a captured object image) moved over the
// graphics screen by exclusive-or with the keypad, the digit keys, a joystick
// or a light pen, and the small services every drawing tool uses around it.
#pragma once

#include <array>
#include <cstdint>

#include "shell/machine.h"

namespace dova {

inline constexpr Point arrow_limits_of_arrow{315, 195};
inline constexpr int arrow_orientation_object = 0;
inline constexpr int arrow_orientation_unchosen = 5;

// The five rows of the arrow image for orientation 1..4 (5 counts as 4).
ImageArray arrow_image(int orientation);

// Moves the moving image until a key for the caller, Esc or a colour key
// (Alt-0..Alt-3 set the current colour and end with last key "0"). A and B
// change the palette and background colour at once; F1 on one display shows
// the instructions until Esc. Leaves the image drawn at the chosen point.
void arrow_loop(Machine& machine);

// Runs the arrow loop with the arrow and erases it again; the chosen point is
// then the arrow tip and the arrow position the tip - (4, 4).
void take_a_point(Machine& machine);

// Graphics screen with the picture so far, arrow at the centre, points taken
// until D (EDIT: M or C) or Esc; a point taken with D is marked.
void start_a_tool(Machine& machine);

// Back to the text screen; last key empty; no paint points.
void end_a_tool(Machine& machine);

// Toggles one pixel of colour 3 at the chosen point by exclusive-or.
void mark_a_point(Machine& machine);

// Instruction lines 0..10: the move and colour texts with the palette's names.
void colour_instructions(ProgramState& state);

}  // namespace dova
