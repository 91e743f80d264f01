/*
 * Computes window sizes and placements from a ScreenShape. The status strip's height follows the
 * window width through status_zoom, and window_size puts that strip below a picture scaled by a
 * whole factor. opening_scale clamps the requested scale and then steps it down until window_size
 * fits the usable area. layout_window works from a window of any size: it takes the strip from the
 * bottom first, then gives the rest to the largest whole factor and centres the picture there.
 */
#include "platform/sdl/window_layout.h"

#include <algorithm>

namespace dova {

namespace {

constexpr int glyph_px = 8;
constexpr int strip_padding_px = 4;  // above and below the text, together

}  // namespace

int status_zoom(int window_width_px) {
    // Integer division, so any window narrower than 1280 gets zoom 1; 1280 to 1919 gets 2.
    return std::max(1, window_width_px / widest_picture_px);
}

int status_strip_height_px(const ScreenShape& shape, int window_width_px) {
    if (!shape.status_strip) return 0;
    // Each zoom step adds 8 + 4 = 12 pixels: a 1280-wide window gets a 24-pixel strip.
    return (glyph_px + strip_padding_px) * status_zoom(window_width_px);
}

int smallest_scale(const ScreenShape& shape) {
    // Rounds up and needs a positive logical width: 640/320 gives 2, 640/640 gives 1, 640/300
    // gives 3.
    return (widest_picture_px + shape.logical_width_px - 1) / shape.logical_width_px;
}

WindowSize window_size(const ScreenShape& shape, int scale) {
    const int width = shape.logical_width_px * scale;
    // The strip follows the scaled width: 320 x 200 at scale 4 is 1280 wide, so 800 + 24 = 824
    // high.
    return {width, shape.logical_height_px * scale + status_strip_height_px(shape, width)};
}

int opening_scale(const ScreenShape& shape, int requested, WindowSize usable) {
    const int lowest = smallest_scale(shape);
    // The inner max keeps the range valid even if largest_scale were below the lowest scale; the
    // lowest then wins.
    int scale = std::clamp(requested, lowest, std::max(lowest, largest_scale));
    if (usable.width_px <= 0 || usable.height_px <= 0) return scale;
    // Never goes below the lowest scale, even when even that window does not fit.
    while (scale > lowest) {
        const WindowSize size = window_size(shape, scale);
        if (size.width_px <= usable.width_px && size.height_px + frame_allowance_px <= usable.height_px)
            break;
        --scale;
    }
    return scale;
}

std::string scale_notice(int requested, int opened, WindowSize usable) {
    if (opened == requested) return {};
    if (opened > requested) {
        return "--scale " + std::to_string(requested) + " would lose pixel columns of 80-column text; " +
               "the window opens at scale " + std::to_string(opened);
    }
    return "--scale " + std::to_string(requested) + " does not fit the screen (" +
           std::to_string(usable.width_px) + " x " + std::to_string(usable.height_px) +
           " usable); the window opens at scale " + std::to_string(opened);
}

WindowLayout layout_window(const ScreenShape& shape, WindowSize window) {
    WindowLayout layout;
    // Clipped so a window shorter than the strip leaves a picture area of zero, not a negative
    // one.
    const int strip_height = std::min(window.height_px, status_strip_height_px(shape, window.width_px));
    layout.zoom = status_zoom(window.width_px);
    if (strip_height > 0) {
        layout.strip = {0, window.height_px - strip_height, window.width_px, strip_height};
    }
    const int area_height = window.height_px - strip_height;
    // At least 1, so in a tiny window the picture can overrun it, and x below can go negative;
    // only y is kept at 0 or more.
    const int factor = std::max(
        1, std::min(window.width_px / shape.logical_width_px, area_height / shape.logical_height_px));
    const int width = shape.logical_width_px * factor;
    const int height = shape.logical_height_px * factor;
    layout.picture = {(window.width_px - width) / 2, std::max(0, (area_height - height) / 2), width, height};
    return layout;
}

}  // namespace dova
