// Shape strings are read left to right with blanks and semicolons skipped
// wherever they stand and lower-case letters folded to capitals. Arithmetic is
// 16-bit: coordinates, numbers and scaled displacements wrap like the
// machine's integers. Lines are clamped end point by end point to the screen,
// while the current point keeps its true, possibly off-screen, position.
#include "tools/shape_interpreter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "platform/failure.h"
#include "tools/glyph_call.h"

namespace dova {

namespace {

// Glyph calls may nest; a string that calls itself must not exhaust the stack.
constexpr int max_call_depth = 16;
// Commands one drawing string may execute, those of the glyphs it calls
// included, so that glyphs calling glyphs many times over cannot multiply the
// work without end. The longest text (40 glyphs of at most 255 commands each)
// stays far below it.
constexpr long max_commands = 65536;
constexpr int max_plain_digits = 4;
constexpr int max_scale = 255;
constexpr int pen_colours = 4;

[[noreturn]] void invalid_argument() {
    throw Failure(code::illegal_function_call);
}

int wrap16(int value) {
    return static_cast<std::int16_t>(value);
}

bool is_filler(char c) {
    return c == ' ' || c == ';';
}

char folded(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 'a' ? static_cast<char>(code - 32) : c;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_letter(char c) {
    return c >= 'A' && c <= 'Z';
}

// Reading position in one shape string.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // The next character that is not a filler, folded to upper case; nothing at the end.
    std::optional<char> peek() {
        skip_fillers();
        if (pos_ >= text_.size()) return std::nullopt;
        return folded(text_[pos_]);
    }
    void advance() { ++pos_; }

    // The next raw character, fillers included; fails at the end.
    char take_raw() {
        if (pos_ >= text_.size()) invalid_argument();
        return text_[pos_++];
    }

    bool only_fillers_left() {
        skip_fillers();
        return pos_ >= text_.size();
    }

private:
    void skip_fillers() {
        while (pos_ < text_.size() && is_filler(text_[pos_]))
            ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// A number: any run of "+" and "-" (each "-" negates), then decimal digits
// accumulated in 16 bits. A fifth digit must end the string. Nothing when no
// digit follows the signs.
std::optional<int> read_number(Reader& reader) {
    bool negative = false;
    for (auto c = reader.peek(); c == '+' || c == '-'; c = reader.peek()) {
        if (c == '-') negative = !negative;
        reader.advance();
    }
    // "=" names a numeric value held in memory; no such values exist here.
    if (reader.peek() == '=') invalid_argument();
    int value = 0;
    int digits = 0;
    for (auto c = reader.peek(); c && is_digit(*c); c = reader.peek()) {
        reader.advance();
        value = wrap16(value * 10 + (*c - '0'));
        if (++digits > max_plain_digits && !reader.only_fillers_left()) invalid_argument();
    }
    if (digits == 0) return std::nullopt;
    return negative ? wrap16(-value) : value;
}

int required_number(Reader& reader) {
    const auto number = read_number(reader);
    if (!number) invalid_argument();
    return *number;
}

// A length that may be left out before another letter or the end of the string.
int optional_length(Reader& reader) {
    const auto next = reader.peek();
    if (!next || is_letter(*next)) return 1;
    return required_number(reader);
}

int clamped_x(int x) {
    return std::clamp(x, 0, screen_width_px - 1);
}
int clamped_y(int y) {
    return std::clamp(y, 0, screen_height_px - 1);
}

int sign_of(int value) {
    return (value > 0) - (value < 0);
}

class Interpreter {
public:
    // The graphics screen is shown (draw_shape checks it) and stays shown while
    // the string is drawn, so lines, clamped to the screen, go straight into
    // the graphics memory.
    Interpreter(Display& display, std::span<const std::string> glyphs)
        : memory_(display.adapter().colour.memory), pen_(display.adapter().pen), glyphs_(glyphs) {}

    void run(std::string_view shape, int depth) {
        Reader reader(shape);
        while (const auto command = reader.peek()) {
            reader.advance();
            if (++commands_ > max_commands) invalid_argument();
            execute(*command, reader, depth);
        }
    }

private:
    void execute(char command, Reader& reader, int depth) {
        switch (command) {
            case 'U':
                return step(reader, 0, -1);
            case 'D':
                return step(reader, 0, 1);
            case 'L':
                return step(reader, -1, 0);
            case 'R':
                return step(reader, 1, 0);
            case 'E':
                return step(reader, 1, -1);
            case 'F':
                return step(reader, 1, 1);
            case 'G':
                return step(reader, -1, 1);
            case 'H':
                return step(reader, -1, -1);
            case 'M':
                return move_command(reader);
            case 'B':
                pen_.no_draw_pending = true;
                return;
            case 'N':
                pen_.return_pending = true;
                return;
            case 'C':
                return colour_command(reader);
            case 'S':
                return scale_command(reader);
            case 'X':
                return glyph_call_command(reader, depth);
            default:
                invalid_argument();  // includes the rotation A, which the system never uses
        }
    }

    void step(Reader& reader, int x_direction, int y_direction) {
        const int length = optional_length(reader);
        move_to(pen_.x + scaled(x_direction * length), pen_.y + scaled(y_direction * length));
    }

    void move_command(Reader& reader) {
        const auto first = reader.peek();
        const bool relative = first == '+' || first == '-';
        const int x = required_number(reader);
        if (reader.peek() != ',') invalid_argument();
        reader.advance();
        const int y = required_number(reader);
        if (relative) {
            move_to(pen_.x + scaled(x), pen_.y + scaled(y));
        } else {
            move_to(x, y);
        }
    }

    void colour_command(Reader& reader) {
        const int colour = required_number(reader) & 0xFF;
        if (colour < pen_colours) pen_.colour = colour;
    }

    void scale_command(Reader& reader) {
        const int scale = required_number(reader);
        if (scale < 1 || scale > max_scale) invalid_argument();
        pen_.scale = scale;
    }

    void glyph_call_command(Reader& reader, int depth) {
        if (reader.peek() != string_reference_mark) invalid_argument();
        reader.advance();
        const char first = reader.take_raw();
        const char second = reader.take_raw();
        const auto glyph = referenced_glyph(first, second);
        if (!glyph || static_cast<std::size_t>(*glyph) >= glyphs_.size()) invalid_argument();
        if (depth >= max_call_depth) invalid_argument();
        run(glyphs_[static_cast<std::size_t>(*glyph)], depth + 1);
    }

    // A displacement component times S / 4, truncated; S = 0 leaves it as it is.
    int scaled(int displacement) const {
        const int d = wrap16(displacement);
        if (pen_.scale == 0) return d;
        return wrap16(d * pen_.scale) / 4;
    }

    void move_to(int x, int y) {
        const int old_x = pen_.x;
        const int old_y = pen_.y;
        const int new_x = wrap16(x);
        const int new_y = wrap16(y);
        if (!pen_.no_draw_pending) {
            draw_line(clamped_x(old_x), clamped_y(old_y), clamped_x(new_x), clamped_y(new_y));
        }
        pen_.x = new_x;
        pen_.y = new_y;
        if (pen_.return_pending) {
            pen_.x = clamped_x(old_x);
            pen_.y = clamped_y(old_y);
        }
        pen_.no_draw_pending = false;
        pen_.return_pending = false;
    }

    // Sets the a + 1 pixels of the line from (x0, y0) to (x1, y1), a being the
    // longer extent (y on a tie), with an error term starting at a / 2.
    void draw_line(int x0, int y0, int x1, int y1) {
        const int step_x = sign_of(x1 - x0);
        const int step_y = sign_of(y1 - y0);
        const int extent_x = std::abs(x1 - x0);
        const int extent_y = std::abs(y1 - y0);
        const bool x_longer = extent_x > extent_y;
        const int a = x_longer ? extent_x : extent_y;
        const int b = x_longer ? extent_y : extent_x;
        int error = a / 2;
        int x = x0;
        int y = y0;
        for (int i = 0; i <= a; ++i) {
            set_pixel(memory_, x, y, pen_.colour);
            error += b;
            if (error >= a) {
                error -= a;
                if (x_longer) {
                    y += step_y;
                } else {
                    x += step_x;
                }
            }
            if (x_longer) {
                x += step_x;
            } else {
                y += step_y;
            }
        }
    }

    GraphicsMemory& memory_;
    ShapePen& pen_;
    std::span<const std::string> glyphs_;
    long commands_ = 0;
};

}  // namespace

void draw_shape(Display& display, std::string_view shape, std::span<const std::string> glyphs) {
    if (!display.graphics_shown()) invalid_argument();
    Interpreter(display, glyphs).run(shape, 0);
}

void draw_shape(Machine& machine, std::string_view shape) {
    draw_shape(machine.display, shape, machine.state.loaded_font.glyphs);
}

}  // namespace dova
