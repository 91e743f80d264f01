// The flood fill against a plain pixel-by-pixel fill, on many random pictures:
// noise around the density where regions turn into mazes, rectangles whose
// edges sit at and beside the byte and 32-pixel boundaries, ellipses, and
// every pair of paint and border colours, seeds anywhere including the edges.
#include "platform/flood_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/ellipse.h"

namespace dova {
namespace {

// Every pixel 4-connected to the seed through pixels not of the border colour,
// one pixel at a time, painted once the region is known.
void reference_fill(GraphicsMemory& memory, int seed_x, int seed_y, int paint_colour, int border_colour) {
    if (!on_screen(seed_x, seed_y)) return;
    constexpr int width = screen_width_px;
    std::vector<std::uint8_t> open(static_cast<std::size_t>(width * screen_height_px));
    for (int y = 0; y < screen_height_px; ++y) {
        for (int x = 0; x < width; ++x)
            open[static_cast<std::size_t>(y * width + x)] = get_pixel(memory, x, y) != border_colour;
    }
    std::vector<int> region;
    const auto take = [&](int at) {
        if (!open[static_cast<std::size_t>(at)]) return;
        open[static_cast<std::size_t>(at)] = 0;
        region.push_back(at);
    };
    take(seed_y * width + seed_x);
    // `region` grows while it is walked: each pixel taken looks at its neighbours once.
    for (std::size_t next = 0; next < region.size(); ++next) {
        const int at = region[next];
        const int x = at % width;
        if (x > 0) take(at - 1);
        if (x + 1 < width) take(at + 1);
        if (at >= width) take(at - width);
        if (at + width < width * screen_height_px) take(at + width);
    }
    for (const int at : region)
        set_pixel(memory, at % width, at / width, paint_colour);
}

using Random = std::mt19937;

int uniform(Random& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

void noise(GraphicsMemory& memory, Random& random, int border_colour, int border_percent) {
    for (int y = 0; y < screen_height_px; ++y) {
        for (int x = 0; x < screen_width_px; ++x) {
            const auto bits = static_cast<int>(random() >> 8);
            // Pixels off the border take the other colours, the paint colour among them.
            const int other = (border_colour + 1 + bits / 128 % 3) % 4;
            set_pixel(memory, x, y, bits % 128 * 100 / 128 < border_percent ? border_colour : other);
        }
    }
}

// A column near a multiple of 4 or 32 pixels: where bytes and words meet.
int boundary_x(Random& random) {
    const int step = uniform(random, 0, 1) == 0 ? 4 : 32;
    return std::clamp(step * uniform(random, 0, screen_width_px / step) + uniform(random, -1, 1), 0,
                      screen_width_px - 1);
}

void rectangles(GraphicsMemory& memory, Random& random, int border_colour) {
    for (int n = uniform(random, 1, 40); n > 0; --n) {
        int left = boundary_x(random), right = boundary_x(random);
        int top = uniform(random, 0, screen_height_px - 1), bottom = uniform(random, 0, screen_height_px - 1);
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
        const int colour = uniform(random, 0, 3) == 0 ? uniform(random, 0, 3) : border_colour;
        const bool gap = uniform(random, 0, 2) == 0;
        for (int x = left; x <= right; ++x) {
            set_pixel(memory, x, top, colour);
            if (!(gap && x == (left + right) / 2)) set_pixel(memory, x, bottom, colour);
        }
        for (int y = top; y <= bottom; ++y)
            set_pixel(memory, left, y, colour), set_pixel(memory, right, y, colour);
    }
}

void ellipses(GraphicsMemory& memory, Random& random, int border_colour) {
    for (int n = uniform(random, 1, 25); n > 0; --n) {
        draw_ellipse_outline(memory, uniform(random, -20, 340), uniform(random, -20, 220),
                             uniform(random, 0, 150), uniform(random, 0, 100),
                             uniform(random, 0, 4) == 0 ? 3 - border_colour : border_colour);
    }
}

std::string first_difference(const GraphicsMemory& got, const GraphicsMemory& want) {
    for (int y = 0; y < screen_height_px; ++y) {
        for (int x = 0; x < screen_width_px; ++x) {
            if (get_pixel(got, x, y) != get_pixel(want, x, y)) {
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
                       std::to_string(get_pixel(got, x, y)) + ", not " +
                       std::to_string(get_pixel(want, x, y));
            }
        }
    }
    return "no difference";
}

TEST(FloodFillAgainstReference, SamePixelsOnRandomPictures) {
    Random random(1987);
    const int border_percents[] = {5, 30, 40, 45, 50, 60};
    for (int picture = 0; picture < 100; ++picture) {
        const int border_colour = uniform(random, 0, 3);
        GraphicsMemory memory{};
        switch (picture % 4) {
            case 0:
                noise(memory, random, border_colour, border_percents[uniform(random, 0, 5)]);
                break;
            case 1:
                rectangles(memory, random, border_colour);
                break;
            case 2:
                ellipses(memory, random, border_colour);
                break;
            default:
                noise(memory, random, border_colour, 3);
                rectangles(memory, random, border_colour);
                ellipses(memory, random, border_colour);
                break;
        }
        for (int seed = 0; seed < 3; ++seed) {
            const bool on_edge = seed == 2;
            const int x = on_edge ? (uniform(random, 0, 1) == 0 ? 0 : screen_width_px - 1)
                                  : uniform(random, 0, screen_width_px - 1);
            const int y = on_edge ? (uniform(random, 0, 1) == 0 ? 0 : screen_height_px - 1)
                                  : uniform(random, 0, screen_height_px - 1);
            const int paint_colour = uniform(random, 0, 3);
            GraphicsMemory got = memory;
            GraphicsMemory want = memory;
            flood_fill(got, x, y, paint_colour, border_colour);
            reference_fill(want, x, y, paint_colour, border_colour);
            ASSERT_EQ(got, want) << "picture " << picture << ", seed " << x << "," << y << ", paint "
                                 << paint_colour << ", border " << border_colour << ": "
                                 << first_difference(got, want);
            memory = got;  // the next seed fills over this fill's result
        }
    }
}

// Runs that begin and end on every pixel of a byte and of a 32-pixel word: a
// strip between two walls of the border colour, filled from top to bottom.
TEST(FloodFill, RunsEndingOnEveryPixelOfAWord) {
    for (int left = 0; left < 40; ++left) {
        for (int width = 1; width <= 70; width += 3) {
            GraphicsMemory memory{};
            for (int y = 0; y < screen_height_px; ++y) {
                if (left > 0) set_pixel(memory, left - 1, y, 3);
                set_pixel(memory, left + width, y, 3);
                set_pixel(memory, left + width + 1, y, 2);  // outside the strip, not border
            }
            GraphicsMemory want = memory;
            for (int y = 0; y < screen_height_px; ++y) {
                for (int x = left; x < left + width; ++x)
                    set_pixel(want, x, y, 1);
            }
            flood_fill(memory, left + width - 1, 100, 1, 3);
            ASSERT_EQ(memory, want) << "strip " << left << " + " << width << ": "
                                    << first_difference(memory, want);
        }
    }
}

}  // namespace
}  // namespace dova
