// Shape strings are read left to right with blanks and semicolons skipped
// wherever they stand and lower-case letters folded to capitals. Arithmetic is
// 16-bit: coordinates, numbers and scaled displacements wrap like the
// machine's integers. Lines are clamped end point by end point to the screen,
// while the current point keeps its true, possibly off-screen, position.
//
// A string is first read into a list of commands with their numbers, then
// drawn from the list; the lists of strings drawn again and again (symbol
// outlines, glyphs, texts) are kept, so each is read only once.
#include "tools/shape_interpreter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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
constexpr int max_glyph_code = 100;
// Stamps of one string, by the pen it starts with.
constexpr std::size_t max_stamps = 4;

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

// One command of a shape string with its numbers read: what is left to do
// depends only on the pen and the glyphs.
struct Step {
    enum class Kind : std::uint8_t {
        move_by,     // a: x, b: y displacement, scaled when drawn
        move_to,     // a: x, b: y
        no_draw,     // B: the next move draws nothing
        come_back,   // N: the next move returns to where it started
        colour,      // a: the number, kept to its low 8 bits
        scale,       // a: 1..255
        call_glyph,  // a: glyph code
        damaged,     // the command cannot be read: drawing stops here
    } kind;
    int a = 0;
    int b = 0;
};

// Relative to where a string starts drawing: a run of pixels along a row
// (first_y == last_y) or down a column (first_x == last_x).
struct Run {
    std::int16_t first_x;
    std::int16_t last_x;
    std::int16_t first_y;
    std::int16_t last_y;
};

// A byte of the graphics memory and the bits of the pixels a stamp sets in
// it; the offset, from the byte of the start, stays within -8,100..16,300.
struct ByteMask {
    std::int16_t offset;
    std::uint8_t mask;
};

// The alignments of a start: the pixel within its byte (0..3) and whether its row is odd.
constexpr int start_alignments = 8;

// What a string made only of relative moves draws, wherever it starts with
// the same scale and prefixes pending: every point the pen passes and where
// it ends, relative to its start, and the bytes its pixels change. Drawn
// where all those points lie on the screen, no line end is clamped and the
// string sets exactly these pixels, so the lines need not be worked out again.
struct Stamp {
    int scale = 0;  // the pen when the string starts
    bool no_draw = false;
    bool come_back = false;
    bool made = false;    // made when the string is drawn a second time so
    bool usable = false;  // false when the moves span more than the screen
    int min_x = 0;
    int max_x = 0;
    int min_y = 0;
    int max_y = 0;
    int end_x = 0;  // the pen when the string ends
    int end_y = 0;
    bool end_no_draw = false;
    bool end_come_back = false;
    // For each alignment of the start, once drawn there: the bytes the pixels change.
    std::array<std::vector<ByteMask>, start_alignments> bytes;
    std::array<bool, start_alignments> bytes_made{};
};

// The commands of a whole string in order; reading stops at the first
// damaged command, which ends the list.
struct Program {
    std::vector<Step> steps;
    bool relative_only = false;  // moves by displacements and prefixes only
    std::vector<Stamp> stamps;   // kept programs: by the pen they start with
};

// Reads the numbers of one command; damaged commands fail with invalid_argument.
Step read_step(char command, Reader& reader) {
    const auto step = [&reader](int x_direction, int y_direction) {
        const int length = optional_length(reader);
        return Step{Step::Kind::move_by, x_direction * length, y_direction * length};
    };
    switch (command) {
        case 'U':
            return step(0, -1);
        case 'D':
            return step(0, 1);
        case 'L':
            return step(-1, 0);
        case 'R':
            return step(1, 0);
        case 'E':
            return step(1, -1);
        case 'F':
            return step(1, 1);
        case 'G':
            return step(-1, 1);
        case 'H':
            return step(-1, -1);
        case 'M': {
            const auto first = reader.peek();
            const bool relative = first == '+' || first == '-';
            const int x = required_number(reader);
            if (reader.peek() != ',') invalid_argument();
            reader.advance();
            const int y = required_number(reader);
            return Step{relative ? Step::Kind::move_by : Step::Kind::move_to, x, y};
        }
        case 'B':
            return Step{Step::Kind::no_draw};
        case 'N':
            return Step{Step::Kind::come_back};
        case 'C':
            return Step{Step::Kind::colour, required_number(reader) & 0xFF};
        case 'S': {
            const int scale = required_number(reader);
            if (scale < 1 || scale > max_scale) invalid_argument();
            return Step{Step::Kind::scale, scale};
        }
        case 'X': {
            if (reader.peek() != string_reference_mark) invalid_argument();
            reader.advance();
            const char first = reader.take_raw();
            const char second = reader.take_raw();
            const auto glyph = referenced_glyph(first, second);
            if (!glyph) invalid_argument();
            return Step{Step::Kind::call_glyph, *glyph};
        }
        default:
            invalid_argument();  // includes the rotation A, which the system never uses
    }
}

void read_program(std::string_view shape, Program& program) {
    program.steps.clear();
    program.stamps.clear();
    Reader reader(shape);
    while (const auto command = reader.peek()) {
        reader.advance();
        try {
            program.steps.push_back(read_step(*command, reader));
        } catch (const Failure&) {
            program.steps.push_back(Step{Step::Kind::damaged});
            break;
        }
    }
    program.relative_only = std::all_of(program.steps.begin(), program.steps.end(), [](const Step& step) {
        return step.kind == Step::Kind::move_by || step.kind == Step::Kind::no_draw ||
               step.kind == Step::Kind::come_back;
    });
}

// The programs of strings drawn again and again: a symbol's outline for each
// symbol object, the glyphs of a font for each text, the same text again.
// Short strings at the top are often drawn once (a placement at a point) and
// are cheap to read, so they are read each time instead. Past the bound, all
// programs go at the start of the next drawing.
class ProgramCache {
public:
    static constexpr std::size_t min_kept_length = 24;
    static constexpr std::size_t max_programs = 4096;
    static constexpr std::size_t max_kept_bytes = 4 * 1024 * 1024;

    void make_room() {
        if (programs_.size() < max_programs && kept_bytes_ < max_kept_bytes) return;
        programs_.clear();
        kept_bytes_ = 0;
    }

    // The program of shape, kept at least while the drawing lasts.
    Program& program(std::string_view shape) {
        const auto found = programs_.find(shape);
        if (found != programs_.end()) return found->second;
        // Read into a list that keeps its room, then kept in one of just the right size.
        thread_local Program read;
        read_program(shape, read);
        Program program;
        program.steps.assign(read.steps.begin(), read.steps.end());
        program.relative_only = read.relative_only;
        kept_bytes_ += shape.size() + program.steps.size() * sizeof(Step);
        return programs_.emplace(std::string(shape), std::move(program)).first->second;
    }

    void count_stamp() { kept_bytes_ += sizeof(Stamp); }
    void count_bytes(const std::vector<ByteMask>& bytes) { kept_bytes_ += bytes.size() * sizeof(ByteMask); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, Program, Hash, std::equal_to<>> programs_;
    std::size_t kept_bytes_ = 0;
};

class Interpreter {
public:
    // The graphics screen is shown (draw_shape checks it) and stays shown while
    // the string is drawn, so lines, clamped to the screen, go straight into
    // the graphics memory.
    Interpreter(Display& display, std::span<const std::string> glyphs, ProgramCache& cache)
        : memory_(display.adapter().colour.memory),
          pen_(display.adapter().pen),
          glyphs_(glyphs),
          cache_(cache) {}

    // Draws program; kept programs may be drawn from their stamps.
    void run(Program& program, int depth, bool kept) {
        if (kept && program.relative_only && stamped(program)) return;
        for (const Step& step : program.steps) {
            if (++commands_ > max_commands) invalid_argument();
            execute(step, depth);
        }
    }

private:
    void execute(const Step& step, int depth) {
        switch (step.kind) {
            case Step::Kind::move_by:
                return move_to(pen_.x + scaled(step.a), pen_.y + scaled(step.b));
            case Step::Kind::move_to:
                return move_to(step.a, step.b);
            case Step::Kind::no_draw:
                pen_.no_draw_pending = true;
                return;
            case Step::Kind::come_back:
                pen_.return_pending = true;
                return;
            case Step::Kind::colour:
                if (step.a < pen_colours) pen_.colour = step.a;
                return;
            case Step::Kind::scale:
                pen_.scale = step.a;
                return;
            case Step::Kind::call_glyph:
                return call_glyph(step.a, depth);
            case Step::Kind::damaged:
                invalid_argument();
        }
    }

    void call_glyph(int glyph, int depth) {
        const auto code = static_cast<std::size_t>(glyph);
        if (code >= glyphs_.size() || code >= glyph_programs_.size()) invalid_argument();
        if (depth >= max_call_depth) invalid_argument();
        // A text calls the same glyphs again and again.
        if (!glyph_programs_read_) {
            glyph_programs_.fill(nullptr);
            glyph_programs_read_ = true;
        }
        Program*& program = glyph_programs_[code];
        if (program == nullptr) program = &cache_.program(glyphs_[code]);
        run(*program, depth + 1, true);
    }

    // A displacement component times S / 4, truncated; S = 0 leaves it as it is.
    static int scaled_by(int scale, int displacement) {
        const int d = wrap16(displacement);
        if (scale == 0) return d;
        return wrap16(d * scale) / 4;
    }
    int scaled(int displacement) const { return scaled_by(pen_.scale, displacement); }

    // Draws a kept string of relative moves from its stamp for the pen it
    // starts with, when there is one and it fits on the screen from here and
    // within the commands left; false when the string is to be drawn command
    // by command.
    bool stamped(Program& program) {
        Stamp* const stamp = stamp_for(program);
        if (stamp == nullptr || !stamp->usable) return false;
        const int x = pen_.x;
        const int y = pen_.y;
        if (x + stamp->min_x < 0 || x + stamp->max_x >= screen_width_px || y + stamp->min_y < 0 ||
            y + stamp->max_y >= screen_height_px) {
            return false;
        }
        const auto count = static_cast<long>(program.steps.size());
        if (commands_ + count > max_commands) return false;
        commands_ += count;
        const int alignment = (y & 1) * 4 + (x & 3);
        const auto alignment_index = static_cast<std::size_t>(alignment);
        if (!stamp->bytes_made[alignment_index]) {
            thread_local std::vector<Run> runs;
            runs.clear();
            trace_runs(program.steps, *stamp, runs);
            stamp->bytes[alignment_index] = changed_bytes(*stamp, runs, alignment);
            stamp->bytes_made[alignment_index] = true;
            cache_.count_bytes(stamp->bytes[alignment_index]);
        }
        // The start's byte on its row, or on the even row above an odd one.
        std::uint8_t* const start = memory_.data() + 80 * (y >> 1) + (x >> 2);
        const auto pattern = static_cast<std::uint8_t>((static_cast<unsigned>(pen_.colour) & 3u) * 0x55u);
        for (const ByteMask& byte : stamp->bytes[alignment_index]) {
            std::uint8_t& target = start[byte.offset];
            target = static_cast<std::uint8_t>((target & ~byte.mask) | (pattern & byte.mask));
        }
        pen_.x = x + stamp->end_x;
        pen_.y = y + stamp->end_y;
        pen_.no_draw_pending = stamp->end_no_draw;
        pen_.return_pending = stamp->end_come_back;
        return true;
    }

    // The stamp of program for the pen it starts with now: made the second
    // time the string is drawn with it, nothing the first time.
    Stamp* stamp_for(Program& program) {
        for (Stamp& stamp : program.stamps) {
            if (stamp.scale != pen_.scale || stamp.no_draw != pen_.no_draw_pending ||
                stamp.come_back != pen_.return_pending) {
                continue;
            }
            if (!stamp.made) {
                make_stamp(program.steps, stamp);
                cache_.count_stamp();
            }
            return &stamp;
        }
        if (program.stamps.size() < max_stamps) {
            Stamp stamp;
            stamp.scale = pen_.scale;
            stamp.no_draw = pen_.no_draw_pending;
            stamp.come_back = pen_.return_pending;
            program.stamps.push_back(stamp);
        }
        return nullptr;
    }

    // Where the pen is and what it has pending after a string of relative moves.
    struct WalkEnd {
        int x = 0;
        int y = 0;
        bool no_draw = false;
        bool come_back = false;
    };

    // Follows the moves from (0, 0) with the pen the stamp starts with, as
    // move_to does but with the line ends never clamped, calling
    // move(x, y, new_x, new_y, draws) for each; nothing when move stops the
    // walk by returning false.
    template <typename Move>
    static std::optional<WalkEnd> walk(const std::vector<Step>& steps, const Stamp& stamp, Move move) {
        WalkEnd pen{0, 0, stamp.no_draw, stamp.come_back};
        for (const Step& step : steps) {
            if (step.kind == Step::Kind::no_draw) {
                pen.no_draw = true;
                continue;
            }
            if (step.kind == Step::Kind::come_back) {
                pen.come_back = true;
                continue;
            }
            const int new_x = pen.x + scaled_by(stamp.scale, step.a);
            const int new_y = pen.y + scaled_by(stamp.scale, step.b);
            if (!move(pen.x, pen.y, new_x, new_y, !pen.no_draw)) return std::nullopt;
            if (!pen.come_back) {
                pen.x = new_x;
                pen.y = new_y;
            }
            pen.no_draw = false;
            pen.come_back = false;
        }
        return pen;
    }

    // The box of the points the pen passes and where it ends.
    static void make_stamp(const std::vector<Step>& steps, Stamp& stamp) {
        stamp.made = true;
        const std::optional<WalkEnd> end = walk(steps, stamp, [&stamp](int, int, int new_x, int new_y, bool) {
            stamp.min_x = std::min(stamp.min_x, new_x);
            stamp.max_x = std::max(stamp.max_x, new_x);
            stamp.min_y = std::min(stamp.min_y, new_y);
            stamp.max_y = std::max(stamp.max_y, new_y);
            // Larger than the screen: it never fits.
            return stamp.max_x - stamp.min_x < screen_width_px &&
                   stamp.max_y - stamp.min_y < screen_height_px;
        });
        if (!end) return;
        stamp.end_x = end->x;
        stamp.end_y = end->y;
        stamp.end_no_draw = end->no_draw;
        stamp.end_come_back = end->come_back;
        stamp.usable = true;
    }

    // The pixels of the lines of a usable stamp, as runs relative to its start.
    static void trace_runs(const std::vector<Step>& steps, const Stamp& stamp, std::vector<Run>& runs) {
        walk(steps, stamp, [&runs](int x, int y, int new_x, int new_y, bool draws) {
            if (draws) line_runs(x, y, new_x, new_y, runs);
            return true;
        });
    }

    // The bytes the runs change from a start of this alignment, row by row,
    // each with the bits of all its pixels: offsets are counted from the byte
    // of the start (of the even row above it, for an odd row). The masks are
    // gathered in a grid of the bytes the stamp's box covers.
    static std::vector<ByteMask> changed_bytes(const Stamp& stamp, const std::vector<Run>& runs,
                                               int alignment) {
        const int row_parity = alignment / 4;
        const int pixel_in_byte = alignment % 4;
        // Columns and rows below 0 floor to negative bytes (>> floors).
        const int first_byte = (pixel_in_byte + stamp.min_x) >> 2;
        const int width = ((pixel_in_byte + stamp.max_x) >> 2) - first_byte + 1;
        const int first_row = row_parity + stamp.min_y;
        const int height = stamp.max_y - stamp.min_y + 1;
        thread_local std::vector<std::uint8_t> grid;
        grid.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        for (const Run& run : runs) {
            for (int dy = run.first_y; dy <= run.last_y; ++dy) {
                std::uint8_t* const row = grid.data() + (row_parity + dy - first_row) * width;
                for (int dx = run.first_x; dx <= run.last_x; ++dx) {
                    const int column = pixel_in_byte + dx;
                    row[(column >> 2) - first_byte] |=
                        static_cast<std::uint8_t>(3u << (6 - 2 * (column & 3)));
                }
            }
        }
        std::vector<ByteMask> bytes;
        for (int y = 0; y < height; ++y) {
            const int row = first_row + y;
            const int row_start = (row & 1) * 8192 + 80 * (row >> 1);
            for (int x = 0; x < width; ++x) {
                const std::uint8_t mask = grid[static_cast<std::size_t>(y * width + x)];
                if (mask != 0) bytes.push_back({static_cast<std::int16_t>(row_start + first_byte + x), mask});
            }
        }
        return bytes;
    }

    // The runs of the pixels draw_line sets for the line from (x0, y0) to (x1, y1).
    static void line_runs(int x0, int y0, int x1, int y1, std::vector<Run>& runs) {
        const int extent_x = std::abs(x1 - x0);
        const int extent_y = std::abs(y1 - y0);
        if (extent_y == 0) {
            add_run(runs, std::min(x0, x1), std::max(x0, x1), y0, y0);
            return;
        }
        if (extent_x == 0) {
            add_run(runs, x0, x0, std::min(y0, y1), std::max(y0, y1));
            return;
        }
        const int step_x = sign_of(x1 - x0);
        const int step_y = sign_of(y1 - y0);
        const bool x_longer = extent_x > extent_y;
        const int a = x_longer ? extent_x : extent_y;
        const int b = x_longer ? extent_y : extent_x;
        int error = a / 2;
        int x = x0;
        int y = y0;
        int run_start = x;
        for (int i = 0; i <= a; ++i) {
            error += b;
            const bool crosses = error >= a;
            if (x_longer) {
                if (crosses || i == a) {
                    add_run(runs, std::min(run_start, x), std::max(run_start, x), y, y);
                    run_start = x + step_x;
                }
                if (crosses) y += step_y;
                x += step_x;
            } else {
                add_run(runs, x, x, y, y);
                if (crosses) x += step_x;
                y += step_y;
            }
            if (crosses) error -= a;
        }
    }

    // Coordinates of a usable stamp lie within the screen's size of its start.
    static void add_run(std::vector<Run>& runs, int first_x, int last_x, int first_y, int last_y) {
        runs.push_back({static_cast<std::int16_t>(first_x), static_cast<std::int16_t>(last_x),
                        static_cast<std::int16_t>(first_y), static_cast<std::int16_t>(last_y)});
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
    // longer extent (y on a tie), with an error term starting at a / 2. All
    // pixels take the same colour, so the order they are set in does not
    // matter: lines across are set a row's run at a time, lines down a column
    // at a time.
    void draw_line(int x0, int y0, int x1, int y1) {
        std::uint8_t* const memory = memory_.data();
        const auto colour = static_cast<unsigned>(pen_.colour) & 3u;
        const int extent_x = std::abs(x1 - x0);
        const int extent_y = std::abs(y1 - y0);
        if (extent_y == 0) {
            set_run(memory, colour, y0, std::min(x0, x1), std::max(x0, x1));
        } else if (extent_x == 0) {
            set_column(memory, colour, x0, std::min(y0, y1), std::max(y0, y1));
        } else if (extent_x > extent_y) {
            draw_across(memory, colour, x0, y0, x1, y1);
        } else {
            draw_down(memory, colour, x0, y0, x1, y1);
        }
    }

    // A line with more columns than rows: one run of pixels a row.
    static void draw_across(std::uint8_t* memory, unsigned colour, int x0, int y0, int x1, int y1) {
        const int step_x = sign_of(x1 - x0);
        const int step_y = sign_of(y1 - y0);
        const int a = std::abs(x1 - x0);
        const int b = std::abs(y1 - y0);
        int error = a / 2;
        int x = x0;
        int y = y0;
        int run_start = x;
        for (int i = 0; i <= a; ++i) {
            error += b;
            const bool row_ends = error >= a;
            if (row_ends || i == a) {
                set_run(memory, colour, y, std::min(run_start, x), std::max(run_start, x));
                run_start = x + step_x;
            }
            if (row_ends) {
                error -= a;
                y += step_y;
            }
            x += step_x;
        }
    }

    // A line with at least as many rows as columns: one pixel a row. The byte
    // offset goes from row to row by what the interleaved rows make of one
    // step (from an even or from an odd row).
    static void draw_down(std::uint8_t* memory, unsigned colour, int x0, int y0, int x1, int y1) {
        const int step_x = sign_of(x1 - x0);
        const int step_y = sign_of(y1 - y0);
        const int a = std::abs(y1 - y0);
        const int b = std::abs(x1 - x0);
        const int from_even = step_y > 0 ? 8192 : 8192 - 80;
        const int from_odd = step_y > 0 ? 80 - 8192 : -8192;
        int error = a / 2;
        auto column = static_cast<unsigned>(x0);
        int row = static_cast<int>(row_offset(y0));
        bool odd = (y0 & 1) != 0;
        for (int i = 0; i <= a; ++i) {
            std::uint8_t& byte = memory[static_cast<unsigned>(row) + column / 4];
            const unsigned shift = 6u - 2u * (column & 3u);
            byte = static_cast<std::uint8_t>((byte & ~(3u << shift)) | colour << shift);
            error += b;
            if (error >= a) {
                error -= a;
                column += static_cast<unsigned>(step_x);
            }
            row += odd ? from_odd : from_even;
            odd = !odd;
        }
    }

    // Sets the pixels first_y..last_y of column x: the even rows, then the odd ones.
    static void set_column(std::uint8_t* memory, unsigned colour, int x, int first_y, int last_y) {
        const auto column = static_cast<unsigned>(x);
        const unsigned shift = 6u - 2u * (column & 3u);
        const auto keep = static_cast<std::uint8_t>(~(3u << shift));
        const auto bits = static_cast<std::uint8_t>(colour << shift);
        for (int start = first_y; start <= std::min(first_y + 1, last_y); ++start) {
            const unsigned end = row_offset(last_y - ((last_y - start) & 1)) + column / 4;
            for (unsigned offset = row_offset(start) + column / 4; offset <= end; offset += 80)
                memory[offset] = static_cast<std::uint8_t>((memory[offset] & keep) | bits);
        }
    }

    // The byte of the graphics memory where row y starts; y on the screen.
    static unsigned row_offset(int y) {
        const auto row = static_cast<unsigned>(y);
        return (row & 1u) * 8192u + 80u * (row >> 1);
    }

    // Sets the pixels first_x..last_x of row y: whole bytes at once, the
    // bytes at either end in part.
    static void set_run(std::uint8_t* memory, unsigned colour, int y, int first_x, int last_x) {
        std::uint8_t* const row = memory + row_offset(y);
        const auto pattern = static_cast<std::uint8_t>(colour * 0x55u);
        const auto set_bits = [pattern](std::uint8_t& byte, unsigned mask) {
            byte = static_cast<std::uint8_t>((byte & ~mask) | (pattern & mask));
        };
        const auto first = static_cast<unsigned>(first_x);
        const auto last = static_cast<unsigned>(last_x);
        const unsigned head = 0xFFu >> (2 * (first & 3u));
        const unsigned tail = (0xFFu << (6 - 2 * (last & 3u))) & 0xFFu;
        if (first / 4 == last / 4) {
            set_bits(row[first / 4], head & tail);
            return;
        }
        set_bits(row[first / 4], head);
        std::fill(row + first / 4 + 1, row + last / 4, pattern);
        set_bits(row[last / 4], tail);
    }

    GraphicsMemory& memory_;
    ShapePen& pen_;
    std::span<const std::string> glyphs_;
    ProgramCache& cache_;
    // The programs of the glyphs called in this drawing, once the first is called.
    std::array<Program*, max_glyph_code + 1> glyph_programs_;
    bool glyph_programs_read_ = false;
    long commands_ = 0;
};

}  // namespace

void draw_shape(Display& display, std::string_view shape, std::span<const std::string> glyphs) {
    if (!display.graphics_shown()) invalid_argument();
    thread_local ProgramCache cache;
    cache.make_room();
    Interpreter interpreter(display, glyphs, cache);
    if (shape.size() >= ProgramCache::min_kept_length) {
        interpreter.run(cache.program(shape), 0, true);
        return;
    }
    thread_local Program program;
    read_program(shape, program);
    interpreter.run(program, 0, false);
}

void draw_shape(Machine& machine, std::string_view shape) {
    draw_shape(machine.display, shape, machine.state.loaded_font.glyphs);
}

}  // namespace dova
