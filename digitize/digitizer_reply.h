// Digitizer replies turned into screen points. The plotter's y runs upwards,
// the screen's downwards; only upper limits are applied, so a reading below
// or left of the screen's area gives a point off the screen.
#pragma once

#include <string_view>

#include "shell/program_state.h"

namespace dova {

inline constexpr int hpgl_units_per_pixel_x = 32;
inline constexpr int hpgl_units_per_pixel_y = 38;
inline constexpr int type2_origin_x = 300;
inline constexpr int type2_origin_y = 200;
inline constexpr int type2_units_per_pixel_x = 7;
inline constexpr int type2_units_per_pixel_y = 8;

// HP-GL: x = round(x) \ 32, y = 199 - min(round(y) \ 38, 199), x at most 319.
Point hpgl_reply_point(std::string_view x_item, std::string_view y_item);

// Type 2: the first 6 characters give x = round(value - 300) \ 7, the last 5
// give y = round(value - 200) \ 8, then as HP-GL.
Point type2_reply_point(std::string_view reply);

}  // namespace dova
