// One host window showing one display's picture, scaled by whole factors.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/render.h"

namespace dova {

class ScreenWindow {
public:
    // logical_*: the size the picture is stretched to before whole-factor
    // scaling (320 x 200, or 320 x 240 for the 4:3 shape).
    ScreenWindow(const std::string& title, int logical_width, int logical_height, int scale, bool fullscreen,
                 int x = SDL_WINDOWPOS_UNDEFINED);
    ~ScreenWindow();
    ScreenWindow(const ScreenWindow&) = delete;
    ScreenWindow& operator=(const ScreenWindow&) = delete;

    // Shows a new picture, with the text cursor drawn over it when given.
    void present(const RgbImage& image, const std::optional<CursorMark>& cursor);
    // Shows the last picture again with or without the cursor: a cursor blink
    // costs no new picture.
    void present_again(const std::optional<CursorMark>& cursor);
    void toggle_fullscreen();
    void set_title(const std::string& title);
    Uint32 id() const { return SDL_GetWindowID(window_); }
    int logical_width() const { return logical_width_; }
    int logical_height() const { return logical_height_; }
    void position(int& x, int& y, int& width, int& height) const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_width_ = 0;
    int texture_height_ = 0;
    int logical_width_;
    int logical_height_;
};

}  // namespace dova
