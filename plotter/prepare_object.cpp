/*
 * Turns an ellipse into a polygon drawing. The radii are scale times extent over 4, halved. Points
 * are sampled around the centre into the shared point list, and convert_point_list makes the
 * outline strings and the new box. Text objects only report their baseline offset.
 */
#include "plotter/prepare_object.h"

#include <algorithm>
#include <cmath>

#include "shell/line_entry.h"
#include "tools/font.h"

namespace dova {

namespace {

// The polygon of the ellipse inscribed in the object's box: it starts at the
// rightmost point and goes towards increasing screen y first.
void fill_ellipse_points(const PlotObject& object, int rx, int ry, PointList& points) {
    // Six segments per unit of x radius, capped so the points fit: rx 10 gives 60 segments and 61
    // points.
    const int segments = std::min(6 * rx, max_ellipse_segments);
    const float step = 6.283185f / static_cast<float>(segments);
    const float cx = static_cast<float>(object.x + rx);
    const float cy = static_cast<float>(object.y + ry);
    float angle = 0;
    // The extra point at angle 2π closes the polygon near its start; the points are indexed from
    // 1.
    points.count = segments + 1;
    for (int i = 1; i <= points.count; ++i) {
        points.pen[i] = pen_draw;
        points.x[i] = round_to_integer(cx + static_cast<float>(rx) * std::cos(angle));
        points.y[i] = round_to_integer(cy + static_cast<float>(ry) * std::sin(angle));
        angle += step;
    }
    // Only the first point lifts the pen; every later point draws.
    points.pen[1] = pen_move;
}

void turn_ellipse_into_drawing(PlotObject& object, PointList& points) {
    // Example: scale 4 and width 41 give round(41) = 41, which integer division halves to rx 20.
    const int rx =
        round_to_integer(static_cast<float>(object.scale) * static_cast<float>(object.width) * 0.25f) / 2;
    const int ry =
        round_to_integer(static_cast<float>(object.scale) * static_cast<float>(object.height) * 0.25f) / 2;
    object.kind = 'D';
    object.scale = 4;
    if (rx <= 0) {  // no segments: nothing to draw
        object.strings.clear();
        return;
    }
    fill_ellipse_points(object, rx, ry, points);
    ConvertedOutline outline = convert_point_list(points);
    object.x = outline.origin_x;
    object.y = outline.origin_y;
    object.width = outline.width;
    object.height = outline.height;
    // An empty S(0) means no flip prefix, so plotting starts at S(1).
    object.strings.assign(1, std::string());
    for (std::string& s : outline.strings)
        object.strings.push_back(std::move(s));
}

}  // namespace

int prepare_object(PlotObject& object, PointList& points) {
    if (object.is_text()) return baseline_offset(object.font);
    if (object.is_ellipse()) turn_ellipse_into_drawing(object, points);
    return 0;
}

}  // namespace dova
