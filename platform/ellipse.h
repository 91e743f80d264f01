// Ellipse outlines in the graphics memory.
#pragma once

#include "platform/adapter.h"

namespace dova {

// Sets the outline pixels of the ellipse around (centre_x, centre_y) with the
// given horizontal and vertical radii to colour; pixels off the screen are
// skipped. The outline is symmetric about both axes, reaches exactly
// centre_x +- radius_x and centre_y +- radius_y, and each pixel touches the next
// by side or corner, so a 4-connected fill inside cannot leak out. A zero radius
// gives a straight line.
void draw_ellipse_outline(GraphicsMemory& memory, int centre_x, int centre_y, int radius_x, int radius_y,
                          int colour);

}  // namespace dova
