/*
 * Draws the title picture by running shape strings through the program's shape interpreter on a
 * Display with no event source. Each draw_shape call carries its own colour and scale prefix. Text
 * is drawn as glyph calls resolved against the font passed with it. The result is the colour
 * adapter's graphics memory, which picture_file_bytes wraps in the picture file layout.
 */
#include "disk/builder/title_picture.h"

#include <cmath>
#include <numbers>

#include "platform/decimal_text.h"
#include "platform/display.h"
#include "platform/display_events.h"
#include "tools/font.h"
#include "tools/glyph_call.h"
#include "tools/shape_interpreter.h"

namespace dova::diskette {
namespace {

// Pen-up move with unsigned coordinates, the form that names a screen point rather than a step.
// Example: at(84,122) gives "BM84,122".
std::string at(int x, int y) {
    return "BM" + std::to_string(x) + "," + std::to_string(y);
}

// The text drawing string of a text: down to the font's base line, one call a glyph.
std::string drawing_of(const std::string& text, const FontDesign& font) {
    std::string shape = "BD" + decimal_text(baseline_offset(font.number));
    // Iterating as unsigned char keeps bytes above 127 from turning negative before they are
    // mapped to glyph codes.
    for (const unsigned char c : text)
        shape += glyph_call(glyph_code_of(c));
    return shape;
}

// Every point of a circle of n points joined to every other.
std::string rosette(int centre_x, int centre_y, int radius, int points) {
    std::string shape;
    auto point = [&](int k) {
        // Points are spaced evenly by angle. The horizontal offset is stretched by 1.2 relative to
        // the vertical.
        const double a = 2 * std::numbers::pi * k / points;
        return std::pair{centre_x + static_cast<int>(std::lround(radius * std::cos(a) * 1.2)),
                         centre_y + static_cast<int>(std::lround(radius * std::sin(a)))};
    };
    // Each pair of points is joined once: 9 points give 36 lines, each starting with a pen-up jump
    // to its first point.
    for (int i = 0; i < points; ++i) {
        for (int j = i + 1; j < points; ++j) {
            const auto [x1, y1] = point(i);
            const auto [x2, y2] = point(j);
            shape += at(x1, y1) + "M" + std::to_string(x2) + "," + std::to_string(y2);
        }
    }
    return shape;
}

std::string frame(int inset) {
    // The rectangle runs from inset to the far edge minus inset. On a 320-pixel-wide screen with
    // inset 2, w is 315, spanning x 2 to 317.
    const int w = screen_width_px - 1 - 2 * inset;
    const int h = screen_height_px - 1 - 2 * inset;
    return at(inset, inset) + "R" + std::to_string(w) + "D" + std::to_string(h) + "L" + std::to_string(w) +
           "U" + std::to_string(h);
}

}  // namespace

GraphicsMemory title_screen(const FontDesign& decorated, const FontDesign& roman) {
    Adapter adapter;
    NoDisplayEvents events;
    Display display(adapter, events);
    display.select_graphics_screen();

    draw_shape(display, "C2S4" + frame(2) + frame(5));
    draw_shape(display, "C1" + rosette(84, 122, 20, 9) + rosette(160, 122, 20, 9) + rosette(236, 122, 20, 9));

    const std::string name = "D\x80O\x81VA";  // with the prefixes the TEXT tool puts before O and V
    // The width is doubled because the name is drawn at S8 against the prompt's S4, then centred.
    const int name_x = (screen_width_px - 2 * text_width_px(decorated, name)) / 2;
    draw_shape(display, "C3S8" + at(name_x, 20) + drawing_of(name, decorated), decorated.glyphs);

    const std::string prompt = "Press any key";
    const int prompt_x = (screen_width_px - text_width_px(roman, prompt)) / 2;
    draw_shape(display, "C3S4" + at(prompt_x, 158) + drawing_of(prompt, roman), roman.glyphs);
    return adapter.colour.memory;
}

std::string picture_file_bytes(const GraphicsMemory& memory) {
    // A fixed seven-byte header, then the memory unchanged, then one trailing byte: always 8 bytes
    // longer than the memory.
    std::string bytes{'\xFD', '\x00', '\xB8', '\x00', '\x00', '\x00', '\x40'};
    bytes.append(memory.begin(), memory.end());
    bytes.push_back('\x1A');
    return bytes;
}

}  // namespace dova::diskette
