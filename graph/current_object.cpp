/*
 * Computes values derived from the current graph object and maps paint points onto the point
 * list's pen, x and y arrays. Reads and writes share one range check, so both reject the same k.
 */
#include "graph/current_object.h"

#include <cmath>

#include "platform/failure.h"

namespace dova {

int kind_value(std::string_view kind) {
    std::size_t position = 0;
    while (position < kind.size() && kind[position] == ' ')
        ++position;
    int value = 0;
    for (; position < kind.size() && kind[position] >= '0' && kind[position] <= '9'; ++position) {
        value = value * 10 + (kind[position] - '0');
        // The check runs after each digit, so "40000" fails once the fifth digit makes 40000,
        // while "4000" passes.
        if (value > 32767) throw Failure(code::overflow);
    }
    return value;
}

int size_factor(int scale_field) {
    return static_cast<int>(std::lround(static_cast<float>(scale_field) * 0.25F));
}

static int paint_entry(int k) {
    if (k < 1 || k > max_paint_points) throw Failure(code::subscript_out_of_range);
    // k = 1 maps to entry 101 and k = 301 to entry 401.
    return paint_point_entry_base + k;
}

PaintPoint paint_point(const PointList& points, int k) {
    int entry = paint_entry(k);
    return {points.pen[entry], points.x[entry], points.y[entry]};
}

void set_paint_point(PointList& points, int k, PaintPoint point) {
    int entry = paint_entry(k);
    points.pen[entry] = point.colour;
    points.x[entry] = point.offset_x;
    points.y[entry] = point.offset_y;
}

}  // namespace dova
