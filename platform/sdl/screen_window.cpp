#include "platform/sdl/screen_window.h"

#include "platform/sdl/window.h"

namespace dova {

ScreenWindow::ScreenWindow(const std::string& title, int logical_width, int logical_height, int scale,
                           bool fullscreen, int x)
    : logical_width_(logical_width), logical_height_(logical_height) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), x, SDL_WINDOWPOS_UNDEFINED, logical_width * scale,
                               logical_height * scale, flags);
    if (window_ == nullptr) throw NoDisplay(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, logical_width, logical_height);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) {
        SDL_DestroyWindow(window_);
        throw NoDisplay(std::string("cannot draw in a window: ") + SDL_GetError());
    }
    SDL_RenderSetLogicalSize(renderer_, logical_width, logical_height);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
}

ScreenWindow::~ScreenWindow() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void ScreenWindow::present(const RgbImage& image, const std::optional<CursorMark>& cursor) {
    if (texture_ == nullptr || texture_width_ != image.width_px || texture_height_ != image.height_px) {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                     image.width_px, image.height_px);
        texture_width_ = image.width_px;
        texture_height_ = image.height_px;
    }
    if (texture_ != nullptr) SDL_UpdateTexture(texture_, nullptr, image.rgb.data(), image.width_px * 3);
    present_again(cursor);
}

void ScreenWindow::present_again(const std::optional<CursorMark>& cursor) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_ != nullptr) {
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        if (cursor) {
            // Picture pixels to the logical size the picture is stretched to.
            const float x_scale = static_cast<float>(logical_width_) / static_cast<float>(texture_width_);
            const float y_scale = static_cast<float>(logical_height_) / static_cast<float>(texture_height_);
            const SDL_FRect box{static_cast<float>(cursor->x_px) * x_scale,
                                static_cast<float>(cursor->y_px) * y_scale,
                                static_cast<float>(cursor->width_px) * x_scale,
                                static_cast<float>(cursor->height_px) * y_scale};
            SDL_SetRenderDrawColor(renderer_, cursor->colour.red, cursor->colour.green, cursor->colour.blue,
                                   255);
            SDL_RenderFillRectF(renderer_, &box);
        }
    }
    SDL_RenderPresent(renderer_);
}

void ScreenWindow::toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void ScreenWindow::set_title(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void ScreenWindow::position(int& x, int& y, int& width, int& height) const {
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &width, &height);
}

}  // namespace dova
