// Flood fill over the graphics memory.
#pragma once

#include "platform/adapter.h"

namespace dova {

// Every pixel 4-connected to the seed through pixels not of the border colour
// takes the paint colour, whatever colour it had; the screen edges bound the
// region too. Nothing happens when the seed is off the screen or has the
// border colour.
void flood_fill(GraphicsMemory& memory, int seed_x, int seed_y, int paint_colour, int border_colour);

}  // namespace dova
