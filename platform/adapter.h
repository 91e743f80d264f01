// The emulated display adapters as plain data.
//
// A colour graphics adapter (80/40-column text screen or the 320 x 200
// four-colour graphics screen, whose pixels live in the 16,384-byte graphics
// memory in the adapter's interleaved layout) and, optionally, a monochrome
// text display beside it. The BIOS equipment byte says which display is
// active. Everything a front end shows is derived from this data alone.
#pragma once

#include <array>
#include <cstdint>

namespace dova {

inline constexpr int screen_width_px = 320;
inline constexpr int screen_height_px = 200;
inline constexpr int graphics_memory_size = 16384;
inline constexpr int text_rows = 25;
inline constexpr int max_text_columns = 80;

using GraphicsMemory = std::array<std::uint8_t, graphics_memory_size>;

// A 25-row character grid with attributes. On the graphics screen the colour
// adapter keeps one beside the pixels so the screen's text can be read back.
struct TextGrid {
    int width = 80;                                                  // 80 or 40 columns
    std::array<std::uint8_t, text_rows * max_text_columns> chars{};  // code page 437
    std::array<std::uint8_t, text_rows * max_text_columns> attrs{};  // fg | bg << 4 | blink << 7
    int row = 1;                                                     // cursor, counted from 1
    int column = 1;
    bool cursor_visible = false;
    int foreground = 7;  // 0..15, +16 blinking
    int background = 0;  // 0..7
};

// Index of a cell in TextGrid::chars and ::attrs: rows of 80 cells whatever the
// width, so a 40-column screen uses the first 40 cells of each row.
constexpr int text_cell(int row, int column) {
    return (row - 1) * max_text_columns + (column - 1);
}

// State of the shape-string interpreter kept between calls. It lives with the
// adapter because clearing the screen and drawing ellipses change it too.
struct ShapePen {
    int x = 160;  // current point, may lie off the screen
    int y = 100;
    int colour = 3;                // 0..3
    int scale = 0;                 // 0 = not set (unscaled), else 1..255
    bool no_draw_pending = false;  // B prefix
    bool return_pending = false;   // N prefix
};

enum class VideoMode { text80, text40, graphics };

struct ColourAdapter {
    VideoMode mode = VideoMode::text80;
    TextGrid text;
    GraphicsMemory memory{};
    int background_colour = 0;  // 0..15, shown for pixel value 0
    int palette = 0;            // 0: green/red/brown, 1: cyan/magenta/white
};

// Equipment byte display bits: 0x30 = monochrome active, 0x20 = 80-column colour.
inline constexpr std::uint8_t equipment_display_mask = 0x30;
inline constexpr std::uint8_t equipment_monochrome = 0x30;
inline constexpr std::uint8_t equipment_colour80 = 0x20;

struct Adapter {
    ColourAdapter colour;
    bool two_displays = false;  // a monochrome text display is attached as well
    TextGrid monochrome;        // used only with two displays
    std::uint8_t equipment_byte = equipment_colour80;
    ShapePen pen;

    bool monochrome_active() const {
        return two_displays && (equipment_byte & equipment_display_mask) == equipment_monochrome;
    }
};

// Pixel access in the graphics memory layout: even lines from offset 0, odd
// lines from 8192, 80 bytes a line, leftmost pixel in the two highest bits.
constexpr int pixel_offset(int x, int y) {
    return (y & 1) * 8192 + 80 * (y / 2) + x / 4;
}
constexpr int pixel_shift(int x) {
    return 6 - 2 * (x & 3);
}

inline int get_pixel(const GraphicsMemory& memory, int x, int y) {
    return (memory[static_cast<std::size_t>(pixel_offset(x, y))] >> pixel_shift(x)) & 3;
}

inline void set_pixel(GraphicsMemory& memory, int x, int y, int colour) {
    auto& byte = memory[static_cast<std::size_t>(pixel_offset(x, y))];
    const int shift = pixel_shift(x);
    byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | ((colour & 3) << shift));
}

constexpr bool on_screen(int x, int y) {
    return x >= 0 && x < screen_width_px && y >= 0 && y < screen_height_px;
}

}  // namespace dova
