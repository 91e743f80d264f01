// Each point becomes one relative command from the point before it (point 0
// being the bounding box's top-left corner): a diagonal or no movement gives
// E/F/G/H, a general step a signed M, an axis step R/L/D/U; moves get a B in
// front. Commands are packed into strings of at most 128 characters and never
// split between two strings.
#include "tools/point_list.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/decimal_text.h"
#include "platform/failure.h"

namespace dova {

namespace {

constexpr std::size_t max_string_length = 128;

int wrap16(int value) {
    return static_cast<std::int16_t>(value);
}

// A direction letter with its length; a length of one is the letter alone.
std::string direction_command(char letter, int length) {
    std::string text = decimal_text(length);
    if (text == " 1" || text == "-1") text = " ";
    text[0] = letter;
    return text;
}

char diagonal_letter(int dx, int dy) {
    if (dx > 0) return dy > 0 ? 'F' : 'E';
    return dy > 0 ? 'G' : 'H';
}

std::string general_move(int dx, int dy) {
    std::string text = "M" + decimal_text(dx);
    if (dx > 0) text[1] = '+';
    return text + "," + (dy > 0 ? std::to_string(dy) : decimal_text(dy));
}

// The command that takes the path from the previous point by (dx, dy); empty
// when a move goes nowhere.
std::string step_command(int dx, int dy, int pen) {
    std::string command;
    if (std::abs(dx) == std::abs(dy)) {
        if (dx == 0 && pen == pen_move) return {};
        command = direction_command(diagonal_letter(dx, dy), dx);
    } else if (dx != 0 && dy != 0) {
        command = general_move(dx, dy);
    } else if (dx != 0) {
        command = direction_command(dx > 0 ? 'R' : 'L', dx);
    } else {
        command = direction_command(dy > 0 ? 'D' : 'U', dy);
    }
    return pen == pen_move ? "B" + command : command;
}

}  // namespace

ConvertedOutline convert_point_list(PointList& points) {
    const int count = points.count;
    if (count < 1 || count > max_converted_points) throw Failure(code::subscript_out_of_range);
    const auto first = points.x.begin() + 1;
    const auto [min_x, max_x] = std::minmax_element(first, first + count);
    const auto [min_y, max_y] = std::minmax_element(points.y.begin() + 1, points.y.begin() + 1 + count);
    ConvertedOutline outline{*min_x, *min_y, *max_x - *min_x, *max_y - *min_y, {std::string()}};
    points.x[0] = outline.origin_x;
    points.y[0] = outline.origin_y;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(count); ++i) {
        const std::string command = step_command(wrap16(points.x[i] - points.x[i - 1]),
                                                 wrap16(points.y[i] - points.y[i - 1]), points.pen[i]);
        if (outline.strings.back().size() + command.size() > max_string_length)
            outline.strings.emplace_back();
        outline.strings.back() += command;
    }
    return outline;
}

}  // namespace dova
