// Midpoint ellipse: the first quadrant is traced from the top (0, ry) to the
// right end (rx, 0) in steps of one pixel sideways, down or both, and mirrored
// into the other three quadrants. The decision values are kept four times too
// large so that they stay integers.
#include "platform/ellipse.h"

#include <algorithm>
#include <cstdint>

namespace dova {

namespace {

void plot_clipped(GraphicsMemory& memory, int x, int y, int colour) {
    if (on_screen(x, y)) set_pixel(memory, x, y, colour);
}

void plot_mirrored(GraphicsMemory& memory, int cx, int cy, int dx, int dy, int colour) {
    plot_clipped(memory, cx + dx, cy + dy, colour);
    plot_clipped(memory, cx - dx, cy + dy, colour);
    plot_clipped(memory, cx + dx, cy - dy, colour);
    plot_clipped(memory, cx - dx, cy - dy, colour);
}

}  // namespace

void draw_ellipse_outline(GraphicsMemory& memory, int centre_x, int centre_y, int radius_x, int radius_y,
                          int colour) {
    // Radii beyond this only move points further off a 320-pixel screen, and
    // keep every product below in 64 bits.
    constexpr int max_radius = 65535;
    const std::int64_t rx = std::clamp(radius_x, 0, max_radius);
    const std::int64_t ry = std::clamp(radius_y, 0, max_radius);
    const std::int64_t a2 = rx * rx;
    const std::int64_t b2 = ry * ry;

    std::int64_t x = 0;
    std::int64_t y = ry;
    auto plot = [&](std::int64_t dx, std::int64_t dy) {
        plot_mirrored(memory, centre_x, centre_y, static_cast<int>(dx), static_cast<int>(dy), colour);
    };

    // Region 1: the slope is flatter than -1; x always steps.
    std::int64_t d = 4 * b2 - 4 * a2 * ry + a2;
    while (y > 0 && b2 * x < a2 * y) {
        plot(x, y);
        ++x;
        if (d < 0) {
            d += 4 * b2 * (2 * x + 1);
        } else {
            --y;
            d += 4 * b2 * (2 * x + 1) - 8 * a2 * y;
        }
    }
    // Region 2: the slope is steeper than -1; y always steps.
    d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    while (y > 0) {
        plot(x, y);
        --y;
        if (d > 0) {
            d += 4 * a2 * (1 - 2 * y);
        } else {
            ++x;
            d += 8 * b2 * x + 4 * a2 * (1 - 2 * y);
        }
    }
    // The traced curve can stop short of the right end on a very flat ellipse;
    // the run along the axis closes it exactly at rx.
    for (x = std::min(x, rx); x <= rx; ++x)
        plot(x, 0);
}

}  // namespace dova
