// Pixels of the displays. Text cells are 8 x 8: the glyph's set bits take the
// foreground colour, the rest the background colour; the cursor is the two
// bottom pixel rows of its cell in the cell's foreground colour.
#include "platform/render.h"

#include <algorithm>

#include "platform/cp437_font.h"

namespace dova {

namespace {

// The cursor covers pixel rows 6 and 7 of the cell's 8, so it is 2 pixels high.
constexpr int glyph_size_px = 8;
constexpr int cursor_first_row_px = 6;

// The attribute byte: foreground 0..15, background 0..7 (bits 4..6), blink bit 7.
struct CellColours {
    // The glyph's set bits use this colour, and so do the underline and the cursor.
    Rgb foreground;
    Rgb background;
    // Only the monochrome display sets this; it draws the cell's bottom pixel row in the
    // foreground colour.
    bool underline = false;
};

// A blinking cell shows only its background in the off half of the blink cycle.
bool blinks(std::uint8_t attribute) {
    return (attribute & 0x80) != 0;
}

// Bit 7 is ignored here, so it never brightens the background; e.g. 0x1E gives foreground 14 on
// background 1.
CellColours colour_cell(std::uint8_t attribute) {
    return {cga_colours[attribute & 0x0F], cga_colours[(attribute >> 4) & 0x07]};
}

// The monochrome display knows normal, bright, reverse, underlined and
// invisible characters; it has no colours.
constexpr Rgb mono_black{0x00, 0x00, 0x00};
constexpr Rgb mono_normal{0xAA, 0xAA, 0xAA};
constexpr Rgb mono_bright{0xFF, 0xFF, 0xFF};

// The bright bit only matters for visible foregrounds. Background 7 with foreground 0 is reverse
// video; any other foreground 0 is invisible; any other background counts as black, e.g. 0x17 is
// normal on black. Foreground 1 (0x01 or 0x09) underlines.
CellColours monochrome_cell(std::uint8_t attribute) {
    const int foreground = attribute & 0x07;
    const int background = (attribute >> 4) & 0x07;
    const bool bright = (attribute & 0x08) != 0;
    if (background == 7 && foreground == 0) return {mono_black, mono_normal};
    if (foreground == 0) return {mono_black, mono_black};
    return {bright ? mono_bright : mono_normal, mono_black, foreground == 1};
}

// The callers never pass the graphics mode, so every mode other than text40 means 80 columns.
int text_columns(VideoMode mode) {
    return mode == VideoMode::text40 ? 40 : 80;
}

template <class CellColouring>
std::optional<CursorMark> cursor_mark(const TextGrid& text, int columns, CellColouring cell_colours) {
    if (!text.cursor_visible || text.row < 1 || text.row > text_rows || text.column < 1 ||
        text.column > columns) {
        return std::nullopt;
    }
    const std::uint8_t attribute = text.attrs[static_cast<std::size_t>(text_cell(text.row, text.column))];
    return CursorMark{(text.column - 1) * glyph_size_px, (text.row - 1) * glyph_size_px + cursor_first_row_px,
                      glyph_size_px, glyph_size_px - cursor_first_row_px, cell_colours(attribute).foreground};
}

template <class CellColouring>
RgbImage render_text(const TextGrid& text, int columns, BlinkPhase phase, CellColouring cell_colours) {
    // The image is 8 pixels for each column and row, e.g. 80 columns give 640 wide.
    RgbImage image(columns * glyph_size_px, text_rows * glyph_size_px);
    const auto& glyphs = cp437_glyphs();
    for (int row = 1; row <= text_rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const auto cell = static_cast<std::size_t>(text_cell(row, column));
            const std::uint8_t attribute = text.attrs[cell];
            const CellColours colours = cell_colours(attribute);
            // In the off half of the blink cycle both the glyph and the underline are hidden, so
            // the cell shows only its background.
            const bool glyph_shown = !blinks(attribute) || phase.blinking_text_on;
            const Glyph8x8& glyph = glyphs[text.chars[cell]];
            const int left_px = (column - 1) * glyph_size_px;
            const int top_px = (row - 1) * glyph_size_px;
            for (int y = 0; y < glyph_size_px; ++y) {
                const bool underline_row = colours.underline && y == glyph_size_px - 1;
                for (int x = 0; x < glyph_size_px; ++x) {
                    const bool lit =
                        glyph_shown && ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1) != 0;
                    // The underline is the last pixel row of the cell, drawn over whatever the
                    // glyph has there.
                    const bool on = lit || (glyph_shown && underline_row);
                    image.set(left_px + x, top_px + y, on ? colours.foreground : colours.background);
                }
            }
        }
    }
    // The cursor is painted after all the cells, so it covers the bottom rows of its cell whatever
    // the glyph put there.
    if (phase.cursor_on) {
        if (const auto mark = cursor_mark(text, columns, cell_colours)) {
            for (int y = mark->y_px; y < mark->y_px + mark->height_px; ++y) {
                for (int x = mark->x_px; x < mark->x_px + mark->width_px; ++x)
                    image.set(x, y, mark->colour);
            }
        }
    }
    return image;
}

// Each value 0..3 gets its colour once, before the pixel loop, so each pixel is a table lookup.
RgbImage render_graphics(const ColourAdapter& colour) {
    RgbImage image(screen_width_px, screen_height_px);
    std::array<Rgb, 4> shown{};
    for (int value = 0; value < 4; ++value) {
        shown[static_cast<std::size_t>(value)] =
            graphics_colour(value, colour.background_colour, colour.palette);
    }
    // Four pixels a byte of the graphics memory, written in turn.
    std::uint8_t* out = image.rgb.data();
    for (int y = 0; y < screen_height_px; ++y) {
        // Each row is read from the byte where pixel_offset places the start of row y.
        const std::uint8_t* row = colour.memory.data() + pixel_offset(0, y);
        // A byte holds four pixels, so a row has screen_width_px / 4 bytes.
        for (int byte = 0; byte < screen_width_px / 4; ++byte) {
            // The leftmost pixel is in the top two bits; e.g. byte 0x1B gives the values 0, 1, 2,
            // 3 from left to right.
            for (int shift = 6; shift >= 0; shift -= 2) {
                // The bytes are written straight into rgb in the same row-major, three-byte order
                // that RgbImage::set uses.
                const Rgb& pixel = shown[static_cast<std::size_t>((row[byte] >> shift) & 3)];
                *out++ = pixel.red;
                *out++ = pixel.green;
                *out++ = pixel.blue;
            }
        }
    }
    return image;
}

}  // namespace

// Only the low two bits of the pixel value count, any odd palette picks the second triple, and the
// background takes its low four bits; e.g. value 2 with palette 1 is colour 5.
Rgb graphics_colour(int pixel_value, int background_colour, int palette) {
    static constexpr std::array<std::array<int, 3>, 2> palettes{{{2, 4, 6}, {3, 5, 7}}};
    const int value = pixel_value & 3;
    if (value == 0) return cga_colours[static_cast<std::size_t>(background_colour & 0x0F)];
    return cga_colours[static_cast<std::size_t>(
        palettes[static_cast<std::size_t>(palette & 1)][static_cast<std::size_t>(value - 1)])];
}

// The buffer holds three zeroed bytes for each pixel, so a new image is all black.
RgbImage::RgbImage(int width, int height)
    : width_px(width),
      height_px(height),
      rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {}

// The offset is three bytes for each pixel before (x, y), rows first; callers keep x and y inside
// the image.
Rgb RgbImage::at(int x, int y) const {
    const std::size_t offset =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_px) + static_cast<std::size_t>(x)) * 3;
    return {rgb[offset], rgb[offset + 1], rgb[offset + 2]};
}

void RgbImage::set(int x, int y, Rgb colour) {
    const std::size_t offset =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_px) + static_cast<std::size_t>(x)) * 3;
    rgb[offset] = colour.red;
    rgb[offset + 1] = colour.green;
    rgb[offset + 2] = colour.blue;
}

// The graphics screen has no text cursor.
std::optional<CursorMark> colour_cursor(const ColourAdapter& colour) {
    if (colour.mode == VideoMode::graphics) return std::nullopt;
    return cursor_mark(colour.text, text_columns(colour.mode), colour_cell);
}

// The monochrome screen always has 80 columns.
std::optional<CursorMark> monochrome_cursor(const TextGrid& text) {
    return cursor_mark(text, 80, monochrome_cell);
}

RgbImage render_colour_display(const ColourAdapter& colour, BlinkPhase phase) {
    if (colour.mode == VideoMode::graphics) return render_graphics(colour);
    return render_text(colour.text, text_columns(colour.mode), phase, colour_cell);
}

RgbImage render_monochrome_display(const TextGrid& text, BlinkPhase phase) {
    return render_text(text, 80, phase, monochrome_cell);
}

// With two displays both pictures go side by side in one image; e.g. 640 x 200 beside 640 x 200
// gives 1280 x 200, and 40 columns give 320 + 640 = 960 wide. The height is the larger of the two,
// and the part below the shorter picture keeps the zeroed black of a new image.
RgbImage render_displays(const Adapter& adapter, BlinkPhase phase) {
    RgbImage colour = render_colour_display(adapter.colour, phase);
    if (!adapter.two_displays) return colour;
    const RgbImage mono = render_monochrome_display(adapter.monochrome, phase);
    RgbImage both(colour.width_px + mono.width_px, std::max(colour.height_px, mono.height_px));
    for (int y = 0; y < colour.height_px; ++y) {
        for (int x = 0; x < colour.width_px; ++x)
            both.set(x, y, colour.at(x, y));
    }
    for (int y = 0; y < mono.height_px; ++y) {
        for (int x = 0; x < mono.width_px; ++x)
            both.set(colour.width_px + x, y, mono.at(x, y));
    }
    return both;
}

// With two displays the text the user reads is on the monochrome screen.
const TextGrid& shown_text(const Adapter& adapter) {
    return adapter.two_displays ? adapter.monochrome : adapter.colour.text;
}

}  // namespace dova
