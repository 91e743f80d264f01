// Where things go in a screen window: the picture, scaled by a whole factor
// and centred, and the status strip below it. Pure arithmetic on sizes, so
// that it can be checked without a display.
#pragma once

#include <string>

namespace dova {

struct WindowRect {
    int x_px = 0;
    int y_px = 0;
    int width_px = 0;
    int height_px = 0;
    friend constexpr bool operator==(const WindowRect&, const WindowRect&) = default;
};

struct WindowSize {
    int width_px = 0;
    int height_px = 0;
    friend constexpr bool operator==(const WindowSize&, const WindowSize&) = default;
};

// What one window shows: the size the picture is stretched to before whole-
// factor scaling (320 x 200, 320 x 240 in the 4:3 shape, 640 x 400 for the
// monochrome display), and whether a status strip goes below it.
struct ScreenShape {
    int logical_width_px = 320;
    int logical_height_px = 200;
    bool status_strip = true;
};

// The widest picture a display shows: 80 columns of 8-pixel characters.
inline constexpr int widest_picture_px = 640;
// Room left for a window manager's title bar when the first size is chosen.
inline constexpr int frame_allowance_px = 40;
inline constexpr int largest_scale = 8;

// The strip's 8x8 font is enlarged by this whole factor: one for each 640
// pixels of window width.
int status_zoom(int window_width_px);
int status_strip_height_px(const ScreenShape& shape, int window_width_px);

// The smallest whole factor that keeps every pixel column of 80-column text.
int smallest_scale(const ScreenShape& shape);

// The window size at a whole factor, the strip included.
WindowSize window_size(const ScreenShape& shape, int scale);

// The scale a first window opens at: the one asked for, raised to the
// smallest that keeps 80-column text whole and lowered to the largest whose
// window (with room for a title bar) fits the usable area of the display.
// An area of zero (unknown) lowers nothing.
int opening_scale(const ScreenShape& shape, int requested, WindowSize usable);

// The one-line notice for a changed scale; empty when the scale is as asked.
std::string scale_notice(int requested, int opened, WindowSize usable);

struct WindowLayout {
    WindowRect picture;  // may reach past the window when it is smaller than the minimum
    WindowRect strip;    // empty without a strip
    int zoom = 1;        // the strip font's factor
};

WindowLayout layout_window(const ScreenShape& shape, WindowSize window);

}  // namespace dova
