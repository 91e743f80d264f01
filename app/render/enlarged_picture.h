// The screen picture made bigger for today's screens and documents: whole
// factors only, each pixel repeated (nearest neighbour), so the pixels stay
// crisp; optionally stretched to the 4:3 shape of the monitor, 320 x 240 for
// every factor of 1, as the window shows it.
#pragma once

#include "platform/render.h"

namespace dova {

inline constexpr int max_picture_scale = 8;
inline constexpr int monitor_height_px = 240;  // the 200 rows stretched to 4:3

// picture enlarged `scale` times across and down (1 to 8), or with aspect
// `scale` times across and to scale x 240 rows down, each row taken from the
// source row under its centre.
RgbImage enlarged_picture(RgbImage picture, int scale, bool aspect);

}  // namespace dova
