/*
 * Turns a digitizer reply into a screen point: each coordinate is parsed, offset for type 2,
 * rounded and divided by its units per pixel, and screen_point then caps and flips it.
 */
#include "digitize/digitizer_reply.h"

#include <algorithm>

#include "shell/line_entry.h"

namespace dova {

namespace {

constexpr int type2_x_length = 6;
constexpr int type2_y_length = 5;
constexpr int bottom_row = 199;
constexpr int right_column = 319;

// Values are taken in double precision and rounded into 16 bits (overflow
// beyond); "\" is integer division, truncating toward zero.
int rounded_quotient(double value, int divisor) {
    return round_to_integer(value) / divisor;
}

Point screen_point(int x, int y) {
    // Caps x at 319 and flips y: a y quotient of 10 gives row 189, and one of 250 gives row 0.
    return {std::min(x, right_column), bottom_row - std::min(y, bottom_row)};
}

}  // namespace

Point hpgl_reply_point(std::string_view x_item, std::string_view y_item) {
    return screen_point(rounded_quotient(numeric_value(x_item), hpgl_units_per_pixel_x),
                        rounded_quotient(numeric_value(y_item), hpgl_units_per_pixel_y));
}

Point type2_reply_point(std::string_view reply) {
    const std::string_view x_text = reply.substr(0, type2_x_length);
    // A reply of five characters or fewer is read whole as y.
    const std::string_view y_text =
        reply.size() > type2_y_length ? reply.substr(reply.size() - type2_y_length) : reply;
    return screen_point(rounded_quotient(numeric_value(x_text) - type2_origin_x, type2_units_per_pixel_x),
                        rounded_quotient(numeric_value(y_text) - type2_origin_y, type2_units_per_pixel_y));
}

}  // namespace dova
