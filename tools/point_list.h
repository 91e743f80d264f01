// The point list (pen flag, x and y of points 1..400 in three arrays of 402
// entries, shared with the paint points from entry 101) and its conversion
// into the relative outline strings of a drawing object.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace dova {

inline constexpr int point_list_size = 402;
inline constexpr int max_points = 400;
inline constexpr int max_converted_points = point_list_size - 1;  // a generated curve of 400 steps has 401
inline constexpr int pen_move = 0;  // the path moves to the point without drawing
inline constexpr int pen_draw = 1;  // the path draws a line to the point

struct PointList {
    int count = 0;  // N, points 1..N
    std::array<int, point_list_size> pen{};
    std::array<int, point_list_size> x{};
    std::array<int, point_list_size> y{};
};

// The drawing-object fields the conversion fills (kind "D", string 0 empty).
struct ConvertedOutline {
    int origin_x = 0;  // the bounding box's top-left corner
    int origin_y = 0;
    int width = 0;
    int height = 0;
    std::vector<std::string> strings;  // outline strings 1..count, each at most 128 characters
};

// Converts points 1..count (count 1..401) into outline strings; entry 0 of the
// list receives the bounding box corner. 401 points need at most 37 strings.
ConvertedOutline convert_point_list(PointList& points);

}  // namespace dova
