// The current graph object: the one object held in memory, which tools build,
// the placement step changes, the writer stores and the reader fills.
//
// Its origin, colour, background colour and palette are not kept here: they
// are the same storage as the program state's chosen point, current colour,
// background colour and palette. Its paint points live in the point list,
// paint point k (1..301) at entry 100 + k of the pen (paint colour), x and y
// (offsets from the origin in unscaled units) arrays.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "tools/point_list.h"

namespace dova {

inline constexpr int max_paint_points = 301;
inline constexpr int paint_point_entry_base = 100;  // paint point k is entry 100 + k
inline constexpr int max_string_index = 20;         // object strings 0..20
inline constexpr int max_object_string_length = 128;
inline constexpr char quote_substitute = static_cast<char>(133);  // a double quote in a stored text

struct CurrentObject {
    std::string kind = "D";  // "D" drawing, "E" ellipse, "W" text, "1".."6" symbol of that group
    int paint_point_count = 0;
    int scale_field = 4;  // size in quarters: 4 stored size, 8 twice that
    int font_number = 0;  // text objects: font 1..5
    int width = 0;        // bounding box in unscaled units
    int height = 0;
    int string_count = 0;  // number of the last object string
    // String 0: the flip prefix (drawings, symbols) or the text (text objects);
    // strings 1 and up: outline shape strings.
    std::array<std::string, max_string_index + 1> strings;
    std::string symbol_name;  // symbol objects: 10 characters
};

// The numeric value of a kind, taken like a typed number: leading blanks
// skipped, then the leading digits; 0 when it does not begin with a digit.
int kind_value(std::string_view kind);

// The size factor: scale field x 0.25, rounded to the nearest integer with
// halves away from zero (4 -> 1, 8 -> 2, 2 -> 1, 6 -> 2).
int size_factor(int scale_field);

struct PaintPoint {
    int colour = 0;
    int offset_x = 0;
    int offset_y = 0;
    friend constexpr bool operator==(PaintPoint, PaintPoint) = default;
};

// Paint point k (1..301) in the point list; other k fail with code 9.
PaintPoint paint_point(const PointList& points, int k);
void set_paint_point(PointList& points, int k, PaintPoint point);

}  // namespace dova
