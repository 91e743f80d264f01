// One host window showing one display's picture, scaled by a whole factor,
// with an optional status strip below it. The window keeps the picture and
// draws into its own surface, sending the host only the part that changed: a
// blinking cursor costs its cell, a new status line the strip.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input_devices.h"
#include "platform/render.h"
#include "platform/sdl/window_layout.h"

namespace dova {

class ScreenWindow {
public:
    ScreenWindow(const std::string& title, const ScreenShape& shape, int scale,
                 int x = SDL_WINDOWPOS_UNDEFINED);
    ~ScreenWindow();
    ScreenWindow(const ScreenWindow&) = delete;
    ScreenWindow& operator=(const ScreenWindow&) = delete;

    // Shows a new picture, with the text cursor drawn over it when given.
    void show_picture(const RgbImage& image, const std::optional<CursorMark>& cursor);
    // Shows the cursor in its other blink phase: only its cell is redrawn.
    void show_cursor(const std::optional<CursorMark>& cursor);
    // A new line in the status strip (nothing without a strip).
    void show_status(const std::string& text);
    // Draws everything again, as after a change of size or an exposure.
    void redraw();

    // Full screen: the window manager's, or without one the window itself
    // frameless over the whole display it is on.
    void toggle_fullscreen();
    void set_title(const std::string& title);
    Uint32 id() const;
    // The graphics-screen pixel (320 x 200) under a point of the window.
    std::optional<PenPress> screen_pixel_at(int x, int y) const;
    WindowRect frame() const;  // position and size on the desktop

private:
    SDL_Surface* canvas();
    void present(const WindowRect& area);
    WindowLayout layout() const;
    void map_picture();
    void draw_picture(const WindowRect& area);
    void draw_cursor(const WindowRect& cell);
    void draw_strip();
    WindowRect picture_area_of(const CursorMark& mark) const;

    SDL_Window* window_ = nullptr;
    SDL_Surface* shadow_ = nullptr;  // drawn on when the window's own surface is not 32-bit
    ScreenShape shape_;
    RgbImage image_;
    std::vector<std::uint32_t> mapped_;  // image_ in the surface's pixel format
    std::uint32_t mapped_format_ = 0;
    std::optional<CursorMark> cursor_;
    std::string status_;
    std::optional<WindowRect> windowed_frame_;  // where the window was before its own full screen
};

}  // namespace dova
