/*
 * Geometry helpers for outlines before encoding: a bounding box, a moved copy and a copy without
 * repeated points; each returns a new value and leaves its argument unchanged.
 */
#include "disk/builder/outline.h"

#include <algorithm>

namespace dova::diskette {

Bounds bounds_of(const Outline& outline) {
    // The box starts at the first point rather than at zero, so points (5, 7) and (9, 3) give min
    // (5, 3) and max (9, 7).
    bool first = true;
    Bounds box;
    for (const Stroke& stroke : outline) {
        for (const Point& p : stroke) {
            if (first) {
                box = {p.x, p.y, p.x, p.y};
                first = false;
                continue;
            }
            box.min_x = std::min(box.min_x, p.x);
            box.min_y = std::min(box.min_y, p.y);
            box.max_x = std::max(box.max_x, p.x);
            box.max_y = std::max(box.max_y, p.y);
        }
    }
    return box;
}

Outline shifted(const Outline& outline, int dx, int dy) {
    // Works on a copy, so the caller's outline is unchanged.
    Outline moved = outline;
    for (Stroke& stroke : moved) {
        for (Point& p : stroke) {
            p.x += dx;
            p.y += dy;
        }
    }
    return moved;
}

Outline without_repeats(const Outline& outline) {
    Outline clean;
    for (const Stroke& stroke : outline) {
        Stroke kept;
        for (const Point& p : stroke) {
            // Only neighbouring duplicates go: (1,1), (1,1), (2,2), (1,1) keeps three points.
            if (kept.empty() || kept.back() != p) kept.push_back(p);
        }
        // A stroke reduced to one point is kept, since that is a dot.
        if (!kept.empty()) clean.push_back(std::move(kept));
    }
    return clean;
}

}  // namespace dova::diskette
