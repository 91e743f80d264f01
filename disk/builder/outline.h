// Outlines as the builder handles them before they become shape strings:
// strokes of integer pixel points, y growing downwards as on the screen.
#pragma once

#include <vector>

namespace dova::diskette {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// One pen-down path; a single point is a dot.
using Stroke = std::vector<Point>;
using Outline = std::vector<Stroke>;

struct Bounds {
    int min_x = 0;
    int min_y = 0;
    int max_x = 0;
    int max_y = 0;
};

// The smallest box holding every point; all zero for an empty outline.
Bounds bounds_of(const Outline& outline);

// The outline moved by (dx, dy).
Outline shifted(const Outline& outline, int dx, int dy);

// Drops repeated points inside strokes and strokes left empty.
Outline without_repeats(const Outline& outline);

}  // namespace dova::diskette
