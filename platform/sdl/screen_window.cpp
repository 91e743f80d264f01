/*
 * Shows an RgbImage in an SDL window: the picture scaled into its layout rectangle, an optional
 * cursor mark drawn over it, and an optional status strip. All drawing goes to canvas(), which is
 * the window's own surface when that has 4 bytes a pixel and otherwise a 32-bit shadow surface
 * that present copies onto the window. show_picture stores and draws a whole picture, show_cursor
 * repaints only the old and the new cursor cells, show_status redraws the strip, and redraw
 * repaints everything. Picture colours are converted to the surface's pixel format once and
 * converted again when that format changes.
 */
#include "platform/sdl/screen_window.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/cp437_font.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/status_text.h"
#include "platform/sdl/window.h"

namespace dova {

namespace {

constexpr Rgb strip_background{0x20, 0x20, 0x20};
constexpr Rgb strip_text{0xD0, 0xD0, 0xD0};
// The margin is this many pixels at zoom 1, so zoom 2 makes it 8.
constexpr int strip_margin_px = 4;  // left of the text, times the strip's zoom

// The window icon, 16 x 16 doubled: a small monitor in the adapter's colours
// showing a drawing.
constexpr std::array<std::string_view, 16> icon_rows{
    "................", ".cccccccccccccc.", ".c............c.", ".c.ww.........c.",
    ".c.w.w.....m..c.", ".c.w..w...mm..c.", ".c.w..w..m.m..c.", ".c.w..w.m..m..c.",
    ".c.w.w.m...m..c.", ".c.ww.mmmmmm..c.", ".c............c.", ".cccccccccccccc.",
    "......cccc......", "....cccccccc....", "................", "................",
};

// The icon surface is ARGB8888, so an unlisted character gives 0, a fully transparent pixel.
Uint32 icon_pixel(char c) {
    switch (c) {
        case 'c':
            return 0xFF55FFFF;
        case 'm':
            return 0xFFFF55FF;
        case 'w':
            return 0xFFFFFFFF;
        default:
            return 0x00000000;
    }
}

// Each character of the 16 x 16 rows becomes a 2 x 2 block of the 32 x 32 icon.
void set_icon(SDL_Window* window) {
    constexpr int size = 32;
    SDL_Surface* icon = sdl().CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return;  // a window without an icon still serves
    for (int y = 0; y < size; ++y) {
        // Rows are reached through pitch, since a surface row may be longer than its pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < size; ++x)
            row[x] = icon_pixel(icon_rows[static_cast<std::size_t>(y / 2)][static_cast<std::size_t>(x / 2)]);
    }
    sdl().SetWindowIcon(window, icon);
    sdl().FreeSurface(icon);
}

// No overlap gives an all-zero rectangle, which callers test through its zero width; e.g.
// {0,0,100,50} and {80,40,40,40} give {80,40,20,10}.
WindowRect intersect(const WindowRect& a, const WindowRect& b) {
    const int left = std::max(a.x_px, b.x_px);
    const int top = std::max(a.y_px, b.y_px);
    const int right = std::min(a.x_px + a.width_px, b.x_px + b.width_px);
    const int bottom = std::min(a.y_px + a.height_px, b.y_px + b.height_px);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

// The first window pixel whose picture pixel is at or after `source`.
int first_window_px(int origin, int window_extent, int source, int source_extent) {
    // This is the ceiling of source * window_extent / source_extent. With 640 picture pixels
    // across 1000 window pixels, source 3 gives ceil(4.6875) = 5.
    return origin + (source * window_extent + source_extent - 1) / source_extent;
}

// Rows are reached through pitch because a surface may pad its rows.
Uint32* row_of(SDL_Surface* surface, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
}

Uint32 mapped(const SDL_Surface* surface, Rgb colour) {
    return sdl().MapRGB(surface->format, colour.red, colour.green, colour.blue);
}

// The area must lie inside the surface; callers clip it with intersect first.
void fill(SDL_Surface* surface, const WindowRect& area, Uint32 pixel) {
    for (int y = area.y_px; y < area.y_px + area.height_px; ++y)
        std::fill_n(row_of(surface, y) + area.x_px, area.width_px, pixel);
}

}  // namespace

// The minimum size is the window size at the smallest scale, so the window cannot be shrunk below
// that picture size.
ScreenWindow::ScreenWindow(const std::string& title, const ScreenShape& shape, int scale, int x)
    : shape_(shape) {
    const WindowSize size = window_size(shape, scale);
    window_ = sdl().CreateWindow(title.c_str(), x, SDL_WINDOWPOS_UNDEFINED, size.width_px, size.height_px,
                                 SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) throw NoDisplay(std::string("cannot open a window: ") + sdl().GetError());
    const WindowSize smallest = window_size(shape, smallest_scale(shape));
    sdl().SetWindowMinimumSize(window_, smallest.width_px, smallest.height_px);
    set_icon(window_);
    // A window with nothing to draw on is destroyed before NoDisplay is thrown, so the failed
    // constructor leaves no window behind.
    if (canvas() == nullptr) {
        sdl().DestroyWindow(window_);
        throw NoDisplay(std::string("cannot draw in a window: ") + sdl().GetError());
    }
}

ScreenWindow::~ScreenWindow() {
    // The window's own surface belongs to the window; only the shadow is freed here.
    if (shadow_ != nullptr) sdl().FreeSurface(shadow_);
    sdl().DestroyWindow(window_);
}

// When the window surface does not have 4 bytes a pixel, drawing goes to the shadow instead. The
// shadow is made again whenever the window size differs, e.g. after a resize. A null result makes
// every caller skip drawing.
SDL_Surface* ScreenWindow::canvas() {
    SDL_Surface* surface = sdl().GetWindowSurface(window_);
    if (surface == nullptr || surface->format->BytesPerPixel == 4) return surface;
    if (shadow_ == nullptr || shadow_->w != surface->w || shadow_->h != surface->h) {
        if (shadow_ != nullptr) sdl().FreeSurface(shadow_);
        shadow_ = sdl().CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
    }
    return shadow_;
}

WindowLayout ScreenWindow::layout() const {
    int width = 0, height = 0;
    sdl().GetWindowSize(window_, &width, &height);
    // The layout is computed from the window's current size, so it follows every resize.
    return layout_window(shape_, {width, height});
}

// The area is clipped to the surface. When drawing went through the shadow, that part is first
// copied onto the window surface, and then only that rectangle is pushed to the screen.
void ScreenWindow::present(const WindowRect& area) {
    SDL_Surface* surface = sdl().GetWindowSurface(window_);
    if (surface == nullptr) return;
    const WindowRect visible = intersect(area, {0, 0, surface->w, surface->h});
    if (visible.width_px == 0) return;
    SDL_Rect rect{visible.x_px, visible.y_px, visible.width_px, visible.height_px};
    if (shadow_ != nullptr && surface != shadow_) {
        SDL_Rect target = rect;
        sdl().UpperBlit(shadow_, &rect, surface, &target);
    }
    sdl().UpdateWindowSurfaceRects(window_, &rect, 1);
}

// mapped_ holds one surface pixel for each picture pixel. The format is recorded so that
// draw_picture can tell when the mapping no longer matches.
void ScreenWindow::map_picture() {
    const SDL_Surface* surface = canvas();
    if (surface == nullptr) return;
    mapped_.resize(image_.rgb.size() / 3);
    for (std::size_t i = 0; i < mapped_.size(); ++i) {
        mapped_[i] =
            sdl().MapRGB(surface->format, image_.rgb[3 * i], image_.rgb[3 * i + 1], image_.rgb[3 * i + 2]);
    }
    mapped_format_ = surface->format->format;
}

// Each window pixel shows the picture pixel it falls on (nearest neighbour);
// rows that show the same picture row are copied.
void ScreenWindow::draw_picture(const WindowRect& area) {
    SDL_Surface* surface = canvas();
    if (surface == nullptr || image_.width_px == 0) return;
    // The mapping is redone when the surface format changed or when the picture changed, since
    // show_picture empties mapped_.
    if (mapped_format_ != surface->format->format || mapped_.size() * 3 != image_.rgb.size()) map_picture();
    const WindowRect picture = layout().picture;
    std::vector<int> columns(static_cast<std::size_t>(area.width_px));
    for (int i = 0; i < area.width_px; ++i)
        columns[static_cast<std::size_t>(i)] =
            (area.x_px + i - picture.x_px) * image_.width_px / picture.width_px;
    int previous_source_row = -1;
    for (int y = area.y_px; y < area.y_px + area.height_px; ++y) {
        const int source_row = (y - picture.y_px) * image_.height_px / picture.height_px;
        Uint32* out = row_of(surface, y) + area.x_px;
        if (source_row == previous_source_row) {
            std::memcpy(out, row_of(surface, y - 1) + area.x_px, static_cast<std::size_t>(area.width_px) * 4);
            continue;
        }
        const Uint32* in =
            mapped_.data() + static_cast<std::size_t>(source_row) * static_cast<std::size_t>(image_.width_px);
        for (int i = 0; i < area.width_px; ++i)
            out[i] = in[columns[static_cast<std::size_t>(i)]];
        previous_source_row = source_row;
    }
}

// The window pixels of a cursor mark, clipped to what the window shows of the picture.
WindowRect ScreenWindow::picture_area_of(const CursorMark& mark) const {
    const WindowLayout where = layout();
    const WindowRect& p = where.picture;
    const int left = first_window_px(p.x_px, p.width_px, mark.x_px, image_.width_px);
    const int right = first_window_px(p.x_px, p.width_px, mark.x_px + mark.width_px, image_.width_px);
    const int top = first_window_px(p.y_px, p.height_px, mark.y_px, image_.height_px);
    const int bottom = first_window_px(p.y_px, p.height_px, mark.y_px + mark.height_px, image_.height_px);
    int width = 0, height = 0;
    sdl().GetWindowSize(window_, &width, &height);
    // The picture stops where the strip starts, or at the bottom of the window when there is no
    // strip.
    const int picture_bottom = where.strip.height_px > 0 ? where.strip.y_px : height;
    return intersect({left, top, right - left, bottom - top}, intersect(p, {0, 0, width, picture_bottom}));
}

void ScreenWindow::draw_cursor(const WindowRect& cell) {
    SDL_Surface* surface = canvas();
    // Nothing is drawn when there is no cursor or its cell lies outside what the window shows.
    if (surface == nullptr || !cursor_ || cell.width_px == 0) return;
    fill(surface, cell, mapped(surface, cursor_->colour));
}

// A null canvas is clipped to an empty rectangle, so the function returns before it draws
// anything. At zoom 2 a glyph is 16 pixels and the margin 8, so a strip 1280 wide gets (1280 - 16)
// / 16 = 79 characters, and the text is centred vertically. Each set glyph bit is filled as a zoom
// x zoom square clipped to the strip.
void ScreenWindow::draw_strip() {
    SDL_Surface* surface = canvas();
    const WindowLayout where = layout();
    const WindowRect strip = intersect(
        where.strip, {0, 0, surface != nullptr ? surface->w : 0, surface != nullptr ? surface->h : 0});
    if (strip.width_px == 0) return;
    fill(surface, strip, mapped(surface, strip_background));
    const int zoom = where.zoom;
    const int glyph_px = 8 * zoom;
    const int left = strip_margin_px * zoom;
    const int max_chars = (strip.width_px - 2 * left) / glyph_px;
    const Uint32 ink = mapped(surface, strip_text);
    const int top = strip.y_px + (strip.height_px - glyph_px) / 2;
    const auto& glyphs = cp437_glyphs();
    int x = left;
    for (const std::uint8_t code : status_glyphs(status_, max_chars)) {
        const Glyph8x8& glyph = glyphs[code];
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                if ((glyph[static_cast<std::size_t>(row)] & (0x80 >> column)) == 0) continue;
                fill(surface, intersect({x + column * zoom, top + row * zoom, zoom, zoom}, strip), ink);
            }
        }
        x += glyph_px;
    }
}

void ScreenWindow::show_picture(const RgbImage& image, const std::optional<CursorMark>& cursor) {
    image_ = image;
    // Emptying mapped_ makes draw_picture map the new picture's colours.
    mapped_.clear();
    cursor_ = cursor;
    const WindowLayout where = layout();
    int width = 0, height = 0;
    sdl().GetWindowSize(window_, &width, &height);
    // Only the part of the picture above the strip and inside the window is drawn and presented.
    const WindowRect area =
        intersect(where.picture, {0, 0, width, where.strip.height_px > 0 ? where.strip.y_px : height});
    if (canvas() == nullptr) return;
    draw_picture(area);
    // The cursor cell lies inside the drawn area, so presenting that area also shows the cursor.
    if (cursor_) draw_cursor(picture_area_of(*cursor_));
    present(area);
}

// The old cell is repainted from the picture before the new cell is drawn, and each cell is
// presented on its own. An unchanged mark is repainted too, so calling this alternately with a
// mark and with nothing makes the cursor blink.
void ScreenWindow::show_cursor(const std::optional<CursorMark>& cursor) {
    if (canvas() == nullptr || image_.width_px == 0) return;
    if (cursor_) {
        const WindowRect old_cell = picture_area_of(*cursor_);
        draw_picture(old_cell);
        present(old_cell);
    }
    cursor_ = cursor;
    if (cursor_) {
        const WindowRect cell = picture_area_of(*cursor_);
        draw_cursor(cell);
        present(cell);
    }
}

void ScreenWindow::show_status(const std::string& text) {
    // Nothing happens without a status strip in the shape or when the text is unchanged. The text
    // is stored before the canvas check, so a later redraw still shows it.
    if (!shape_.status_strip || text == status_) return;
    status_ = text;
    if (canvas() == nullptr) return;
    draw_strip();
    present(layout().strip);
}

void ScreenWindow::redraw() {
    SDL_Surface* surface = canvas();
    if (surface == nullptr) return;
    // The whole surface is cleared to black first, so the margins around the picture never keep
    // old pixels.
    fill(surface, {0, 0, surface->w, surface->h}, mapped(surface, {}));
    const WindowLayout where = layout();
    const WindowRect area = intersect(
        where.picture, {0, 0, surface->w, where.strip.height_px > 0 ? where.strip.y_px : surface->h});
    draw_picture(area);
    if (cursor_) draw_cursor(picture_area_of(*cursor_));
    draw_strip();
    present({0, 0, surface->w, surface->h});
}

// With a window manager (the window has a frame) full screen is asked of it;
// without one the window takes the whole display itself, frameless.
void ScreenWindow::toggle_fullscreen() {
    if (windowed_frame_) {
        // exchange reads the saved frame and clears it in one step, so the next toggle takes
        // another branch.
        const WindowRect frame = *std::exchange(windowed_frame_, std::nullopt);
        sdl().SetWindowBordered(window_, SDL_TRUE);
        sdl().SetWindowSize(window_, frame.width_px, frame.height_px);
        sdl().SetWindowPosition(window_, frame.x_px, frame.y_px);
    } else if ((sdl().GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        sdl().SetWindowFullscreen(window_, 0);
    } else if (int top = 0;
               sdl().GetWindowBordersSize(window_, &top, nullptr, nullptr, nullptr) == 0 && top > 0) {
        sdl().SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_Rect display{};
        // A negative display index counts as display 0. If the bounds cannot be read, nothing
        // changes and no redraw happens.
        if (sdl().GetDisplayBounds(std::max(0, sdl().GetWindowDisplayIndex(window_)), &display) != 0) return;
        windowed_frame_ = frame();
        sdl().SetWindowBordered(window_, SDL_FALSE);
        sdl().SetWindowPosition(window_, display.x, display.y);
        sdl().SetWindowSize(window_, display.w, display.h);
        sdl().RaiseWindow(window_);
    }
    // The window size has changed, so the whole window is repainted.
    redraw();
}

void ScreenWindow::set_title(const std::string& title) {
    sdl().SetWindowTitle(window_, title.c_str());
}

Uint32 ScreenWindow::id() const {
    return sdl().GetWindowID(window_);
}

// A window point becomes a pixel of the screen_width_px x screen_height_px screen, whatever the
// picture's pixel count; points outside the picture give nothing. E.g. a picture 1280 wide at x 0
// maps window x 641 to 641 * 320 / 1280 = 160.
std::optional<PenPress> ScreenWindow::screen_pixel_at(int x, int y) const {
    const WindowRect picture = layout().picture;
    if (x < picture.x_px || y < picture.y_px || x >= picture.x_px + picture.width_px ||
        y >= picture.y_px + picture.height_px) {
        return std::nullopt;
    }
    return PenPress{(x - picture.x_px) * screen_width_px / picture.width_px,
                    (y - picture.y_px) * screen_height_px / picture.height_px};
}

// The window's position and size, saved before covering the display so that they can be restored
// later.
WindowRect ScreenWindow::frame() const {
    WindowRect frame;
    sdl().GetWindowPosition(window_, &frame.x_px, &frame.y_px);
    sdl().GetWindowSize(window_, &frame.width_px, &frame.height_px);
    return frame;
}

}  // namespace dova
