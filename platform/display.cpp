// Screen modes, colours and text output. Text goes to the active display: the
// monochrome display when two displays are attached and the equipment byte
// selects it, else the colour adapter. On the colour adapter's graphics screen
// each character is also drawn into the graphics memory as an 8x8 glyph in
// colour 3 on colour 0, and its text grid keeps the characters for reading back.
//
// Wrap and scroll rules: writing the last column of a row moves the cursor to
// the start of the next row, and a line end moves it one row further, so a row
// filled exactly and followed by a line end leaves an empty row. Moving on from
// row 24 or 25 scrolls rows 1 to 24 up by one and leaves the cursor on row 24;
// row 25 never scrolls. Character 29 moves the cursor one column left.
#include "platform/display.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/cp437_font.h"
#include "platform/decimal_text.h"
#include "platform/ellipse.h"
#include "platform/failure.h"
#include "platform/flood_fill.h"
#include "platform/image_array.h"

namespace dova {

namespace {

constexpr std::uint8_t blank = ' ';
constexpr std::uint8_t cursor_left = 29;
constexpr int scrolling_rows = 24;
constexpr int glyph_px = 8;
constexpr int text_colour_on_graphics = 3;

std::uint8_t attribute(const TextGrid& grid) {
    const int blink = grid.foreground >= 16 ? 1 : 0;
    return static_cast<std::uint8_t>((grid.foreground & 15) | (grid.background & 7) << 4 | blink << 7);
}

// A glyph row of 8 one-bit pixels widened to 16 bits of 2-bit pixels in colour 3.
std::uint16_t widen(std::uint8_t bits) {
    std::uint16_t wide = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (bits & (0x80 >> bit))
            wide |= static_cast<std::uint16_t>(text_colour_on_graphics << (14 - 2 * bit));
    }
    return wide;
}

void draw_glyph(GraphicsMemory& memory, int row, int column, std::uint8_t c) {
    const Glyph8x8& glyph = cp437_glyphs()[c];
    const int x = (column - 1) * glyph_px;
    const int top = (row - 1) * glyph_px;
    for (int line = 0; line < glyph_px; ++line) {
        const std::uint16_t wide = widen(glyph[static_cast<std::size_t>(line)]);
        std::uint8_t* bytes = memory.data() + pixel_offset(x, top + line);
        bytes[0] = static_cast<std::uint8_t>(wide >> 8);
        bytes[1] = static_cast<std::uint8_t>(wide & 0xFF);
    }
}

void clear_graphics_lines(GraphicsMemory& memory, int first_y, int count) {
    for (int y = first_y; y < first_y + count; ++y) {
        std::fill_n(memory.data() + pixel_offset(0, y), screen_width_px / 4, std::uint8_t{0});
    }
}

}  // namespace

Display::Display(Adapter& adapter, DisplayEvents& events) : adapter_(adapter), events_(events) {}

// --- Modes -------------------------------------------------------------------

void Display::select_text_screen(int width) {
    if (width != 80 && width != 40) throw Failure(code::illegal_function_call);
    if (adapter_.monochrome_active()) {
        // The monochrome display has 80 columns only.
        adapter_.monochrome.width = max_text_columns;
        clear_text(adapter_.monochrome);
        events_.mode_changed(VideoMode::text80, true);
        return;
    }
    ColourAdapter& colour = adapter_.colour;
    colour.mode = width == 80 ? VideoMode::text80 : VideoMode::text40;
    colour.text.width = width;
    clear_text(colour.text);
    home_shape_pen();
    events_.mode_changed(colour.mode, false);
}

void Display::select_graphics_screen() {
    // Only the colour adapter has a graphics screen.
    if (adapter_.monochrome_active()) throw Failure(code::illegal_function_call);
    ColourAdapter& colour = adapter_.colour;
    colour.mode = VideoMode::graphics;
    colour.text.width = screen_width_px / glyph_px;
    colour.memory.fill(0);
    clear_text(colour.text);
    home_shape_pen();
    events_.mode_changed(colour.mode, false);
}

void Display::home_shape_pen() {
    adapter_.pen.x = screen_width_px / 2;
    adapter_.pen.y = screen_height_px / 2;
}

bool Display::graphics_shown() const {
    return adapter_.colour.mode == VideoMode::graphics && !adapter_.monochrome_active();
}

void Display::clear_screen() {
    if (graphics_shown()) {
        adapter_.colour.memory.fill(0);
        home_shape_pen();
    }
    clear_text(active_text());
}

std::uint8_t Display::equipment_byte() const {
    return adapter_.equipment_byte;
}

void Display::set_equipment_byte(std::uint8_t byte) {
    adapter_.equipment_byte = byte;
}

// --- Text --------------------------------------------------------------------

TextGrid& Display::active_text() {
    return adapter_.monochrome_active() ? adapter_.monochrome : adapter_.colour.text;
}

void Display::clear_text(TextGrid& grid) {
    std::fill(grid.chars.begin(), grid.chars.end(), blank);
    std::fill(grid.attrs.begin(), grid.attrs.end(), attribute(grid));
    grid.row = 1;
    grid.column = 1;
}

void Display::require_cell(const TextGrid& grid, int row, int column) {
    if (row < 1 || row > text_rows || column < 1 || column > grid.width) {
        throw Failure(code::illegal_function_call);
    }
}

void Display::set_cursor(int row, int column) {
    TextGrid& grid = active_text();
    require_cell(grid, row, column);
    grid.row = row;
    grid.column = column;
}

void Display::show_cursor(bool visible) {
    active_text().cursor_visible = visible;
}

void Display::set_text_colours(int foreground, int background) {
    if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
        throw Failure(code::illegal_function_call);
    }
    TextGrid& grid = active_text();
    grid.foreground = foreground;
    grid.background = background & 7;
}

void Display::print(std::string_view text, bool line_end) {
    for (char c : text)
        put_char(static_cast<std::uint8_t>(c));
    if (line_end) next_row();
}

void Display::print_integer(int value) {
    print(screen_number_text(value));
}

void Display::write_at(int row, int column, std::string_view text) {
    TextGrid& grid = active_text();
    require_cell(grid, row, column);
    for (char c : text) {
        if (column > grid.width) break;
        store_char(row, column++, static_cast<std::uint8_t>(c));
    }
}

void Display::beep() {
    events_.beep();
}

void Display::put_char(std::uint8_t c) {
    TextGrid& grid = active_text();
    if (c == cursor_left) {
        if (grid.column > 1) --grid.column;
        return;
    }
    store_char(grid.row, grid.column, c);
    if (grid.column < grid.width) {
        ++grid.column;
    } else {
        next_row();
    }
}

void Display::store_char(int row, int column, std::uint8_t c) {
    TextGrid& grid = active_text();
    const auto cell = static_cast<std::size_t>(text_cell(row, column));
    grid.chars[cell] = c;
    grid.attrs[cell] = attribute(grid);
    if (graphics_shown()) draw_glyph(adapter_.colour.memory, row, column, c);
}

void Display::next_row() {
    TextGrid& grid = active_text();
    grid.column = 1;
    if (grid.row >= scrolling_rows) {
        scroll_up();
        grid.row = scrolling_rows;
    } else {
        ++grid.row;
    }
}

void Display::scroll_up() {
    TextGrid& grid = active_text();
    const auto row_start = [](int row) { return static_cast<std::size_t>(text_cell(row, 1)); };
    std::copy(grid.chars.begin() + row_start(2), grid.chars.begin() + row_start(scrolling_rows + 1),
              grid.chars.begin() + row_start(1));
    std::copy(grid.attrs.begin() + row_start(2), grid.attrs.begin() + row_start(scrolling_rows + 1),
              grid.attrs.begin() + row_start(1));
    std::fill_n(grid.chars.begin() + row_start(scrolling_rows), max_text_columns, blank);
    std::fill_n(grid.attrs.begin() + row_start(scrolling_rows), max_text_columns, attribute(grid));

    if (graphics_shown()) {
        GraphicsMemory& memory = adapter_.colour.memory;
        const int scrolled_px = scrolling_rows * glyph_px;
        for (int y = 0; y + glyph_px < scrolled_px; ++y) {
            std::copy_n(memory.data() + pixel_offset(0, y + glyph_px), screen_width_px / 4,
                        memory.data() + pixel_offset(0, y));
        }
        clear_graphics_lines(memory, scrolled_px - glyph_px, glyph_px);
    }
}

// --- Graphics ----------------------------------------------------------------

void Display::require_graphics() const {
    if (!graphics_shown()) throw Failure(code::illegal_function_call);
}

void Display::set_graphics_colours(int background_colour, int palette) {
    if (background_colour < 0 || background_colour > 15 || palette < 0 || palette > 1) {
        throw Failure(code::illegal_function_call);
    }
    adapter_.colour.background_colour = background_colour;
    adapter_.colour.palette = palette;
}

int Display::pixel(int x, int y) const {
    return on_screen(x, y) ? get_pixel(adapter_.colour.memory, x, y) : 0;
}

void Display::plot(int x, int y, int colour) {
    require_graphics();
    if (on_screen(x, y)) set_pixel(adapter_.colour.memory, x, y, colour);
}

void Display::draw_ellipse(int centre_x, int centre_y, int radius, int colour, double aspect) {
    require_graphics();
    const double r = std::abs(static_cast<double>(radius));
    const double a = std::abs(aspect);
    // Radii far beyond the screen are cut before rounding so the conversion stays defined.
    static constexpr double limit = 1e6;
    double radius_x = r;
    double radius_y = r;
    if (a < 1) {
        radius_y = r * a;
    } else if (a > 1) {
        radius_x = r / a;
    }
    const auto to_pixels = [](double v) { return static_cast<int>(std::lround(std::min(v, limit))); };
    draw_ellipse_outline(adapter_.colour.memory, centre_x, centre_y, to_pixels(radius_x), to_pixels(radius_y),
                         colour & 3);
    adapter_.pen.colour = colour & 3;
    adapter_.pen.x = centre_x;
    adapter_.pen.y = centre_y;
}

void Display::flood_fill(int seed_x, int seed_y, int paint_colour, int border_colour) {
    require_graphics();
    dova::flood_fill(adapter_.colour.memory, seed_x, seed_y, paint_colour & 3, border_colour & 3);
}

ImageArray Display::save_rectangle(int x1, int y1, int x2, int y2) const {
    return save_image(adapter_.colour.memory, x1, y1, x2, y2);
}

void Display::put_image(int x, int y, const ImageArray& image, PutMode mode) {
    require_graphics();
    dova::put_image(adapter_.colour.memory, x, y, image, mode);
}

}  // namespace dova
