// What the displays show, as 8-bit RGB pictures computed from the adapter
// data alone. The colour display shows its text screen (80 columns as
// 640 x 200 pixels, 40 columns as 320 x 200, 8x8 glyphs) or its 320 x 200
// graphics screen; the monochrome display shows its 80-column text screen.
// Front ends present these pictures; dumps and screenshots save them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/adapter.h"

namespace dova {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The sixteen colours of the colour adapter's monitor, numbered as the
// hardware numbers them (6 is brown, not dark yellow).
inline constexpr std::array<Rgb, 16> cga_colours{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The colour a graphics pixel value 0..3 shows: 0 the background colour,
// 1..3 green/red/brown (palette 0) or cyan/magenta/white (palette 1).
Rgb graphics_colour(int pixel_value, int background_colour, int palette);

struct RgbImage {
    int width_px = 0;
    int height_px = 0;
    std::vector<std::uint8_t> rgb;  // rows top to bottom, red, green, blue

    RgbImage() = default;
    RgbImage(int width, int height);
    Rgb at(int x, int y) const;
    void set(int x, int y, Rgb colour);
};

// Which half of the blink cycles is shown. Dumps show both steady (all on).
struct BlinkPhase {
    bool blinking_text_on = true;  // characters with the blink attribute
    bool cursor_on = true;         // the text cursor, when it is visible at all
};

// The text cursor: the two bottom pixel rows of its cell in the cell's
// foreground colour. Nothing when it is hidden or on the graphics screen.
struct CursorMark {
    int x_px = 0;
    int y_px = 0;
    int width_px = 0;
    int height_px = 0;
    Rgb colour;
};
std::optional<CursorMark> colour_cursor(const ColourAdapter& colour);
std::optional<CursorMark> monochrome_cursor(const TextGrid& text);

RgbImage render_colour_display(const ColourAdapter& colour, BlinkPhase phase = {});
RgbImage render_monochrome_display(const TextGrid& text, BlinkPhase phase = {});

// Everything the user sees: the colour display, and with two displays the
// monochrome display to the right of it (top-aligned, black below).
RgbImage render_displays(const Adapter& adapter, BlinkPhase phase = {});

// The text grid the user reads: the monochrome one with two displays, else
// the colour adapter's (80 or 40 columns; on the graphics screen its 40).
const TextGrid& shown_text(const Adapter& adapter);

}  // namespace dova
