// Where a plot job puts its picture: horizontal, or vertical with one or two
// pictures side by side, and the page extents of the HP-GL scaling.
#pragma once

namespace dova {

// The layout state of a plot job.
namespace layout {
inline constexpr int horizontal = 0;
inline constexpr int vertical_first_of_two = 1;
inline constexpr int vertical_single = 2;
inline constexpr int vertical_second_of_two = 3;
}  // namespace layout

inline bool is_vertical(int layout_state) {
    return layout_state != layout::horizontal;
}

struct PageExtents {
    int x_max = 319;
    int y_max = 199;
};

inline PageExtents page_extents(int layout_state) {
    return is_vertical(layout_state) ? PageExtents{399, 319} : PageExtents{319, 199};
}

}  // namespace dova
