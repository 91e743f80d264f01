// Screen services over the emulated adapters: text output with the screen's
// wrap and scroll rules, colours, pixels, ellipses, flood fill and image
// arrays. All drawing goes through the graphics memory.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/adapter.h"
#include "platform/display_events.h"

namespace dova {

// Image array as saved by save_rectangle: two little-endian 16-bit words
// (width in bits = 2 x pixel columns, height in rows), then the rows top to
// bottom, 4 pixels a byte, leftmost pixel in the two highest bits, each row
// padded to whole bytes. The whole screen takes 4 + 16,000 bytes.
using ImageArray = std::vector<std::uint8_t>;

enum class PutMode { replace, exclusive_or };

class Display {
public:
    Display(Adapter& adapter, DisplayEvents& events);

    // Screen modes. Selecting a mode clears it; the graphics screen starts all
    // background and puts the shape pen's current point back to (160, 100).
    void select_text_screen(int width);  // 80 or 40
    void select_graphics_screen();       // code 5 while the monochrome display is active
    bool graphics_shown() const;         // the colour adapter is in graphics mode and active
    void clear_screen();

    // Text on the active display (on the graphics screen: 8x8 glyphs in colour 3).
    void set_cursor(int row, int column);
    void show_cursor(bool visible);
    void set_text_colours(int foreground, int background);
    void print(std::string_view text, bool line_end = false);
    void print_integer(int value);  // " 12 " / "-12 "
    // Writes text into the cells from (row, column) on without moving the cursor
    // and without wrapping or scrolling; what passes the last column is dropped.
    void write_at(int row, int column, std::string_view text);
    void beep();

    // Graphics. Drawing or filling while the text screen is shown fails with code 5.
    void set_graphics_colours(int background_colour, int palette);
    int pixel(int x, int y) const;        // 0 off the screen
    void plot(int x, int y, int colour);  // ignores points off the screen
    void draw_ellipse(int centre_x, int centre_y, int radius, int colour, double aspect);
    void flood_fill(int seed_x, int seed_y, int paint_colour, int border_colour);
    // Reads the colour adapter's graphics memory whichever display is active, so
    // the picture can be saved just after switching to the monochrome display.
    ImageArray save_rectangle(int x1, int y1, int x2, int y2) const;
    void put_image(int x, int y, const ImageArray& image, PutMode mode);  // code 5 if not wholly on screen

    // The BIOS equipment byte at 0x410 and the display it selects.
    std::uint8_t equipment_byte() const;
    void set_equipment_byte(std::uint8_t byte);

    // Where beeps, mode changes and progress lines go (the front end).
    DisplayEvents& events() { return events_; }

    Adapter& adapter() { return adapter_; }
    const Adapter& adapter() const { return adapter_; }

private:
    TextGrid& active_text();
    void put_char(std::uint8_t c);
    void store_char(int row, int column, std::uint8_t c);
    void next_row();
    void scroll_up();
    void clear_text(TextGrid& grid);
    void home_shape_pen();  // the shape pen's current point back to (160, 100)
    static void require_cell(const TextGrid& grid, int row, int column);  // code 5 off the grid
    void require_graphics() const;

    Adapter& adapter_;
    DisplayEvents& events_;
};

}  // namespace dova
