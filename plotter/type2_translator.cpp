/*
 * Turns a graph object into type-2 plotter commands and sends them over the link.
 * translate_and_send first runs preamble, which fills the buffer with an absolute move to the
 * object's origin, a pen selection when the object's colour differs from the link's, and, for
 * text, a relative move to the baseline. Then each plotted string is appended to that buffer as
 * relative move pairs and sent with a closing "H" after the handshake. The buffer is cleared after
 * each send, so only the first string carries the preamble.
 */
#include "plotter/type2_translator.h"

#include "plotter/layout.h"
#include "plotter/plotted_strings.h"
#include "plotter/plotter_numbers.h"
#include "plotter/shape_parser.h"
#include "shell/line_entry.h"

namespace dova {

namespace {

// Lengths are the count v times the unit factor, wrapped to 16 bits; the diagonals E to H use that
// length on both axes. For example "R3" at factor 8 gives "24/0", and "G2" gives "-16/-16".
std::string type2_pair(const ParsedCommand& command, int layout_state, int unit_factor, int w) {
    const std::string t = bare(wrap_int16(command.v * unit_factor));
    switch (command.letter) {
        case 'R':
            return t + "/0";
        case 'L':
            return "-" + t + "/0";
        case 'U':
            return "0/" + t;
        case 'D':
            return "0/-" + t;
        case 'E':
            return t + "/" + t;
        case 'F':
            return t + "/-" + t;
        case 'G':
            return "-" + t + "/-" + t;
        case 'H':
            return "-" + t + "/" + t;
        // The second number w is scaled the same way. Vertical output puts it first: v=2, w=5 at
        // factor 6 gives "30/12".
        case 'M': {
            const std::string second = bare(wrap_int16(w * unit_factor));
            return is_vertical(layout_state) ? second + "/" + t : t + "/" + second;
        }
        // Letters outside the move set pass their argument text through unchanged.
        default:
            return command.argument;
    }
}

}  // namespace

std::string type2_shape_string(std::string_view s, int layout_state, int unit_factor, int& w) {
    std::string moves;
    // The first drawing move of a string, and the first after a blank move, lowers the pen.
    std::string next_operation = "IJ";
    for_each_shape_command(s, layout_state, w, [&](const ParsedCommand& command, bool blank_move) {
        // A blank move ends with "HJ" (pen up, relative move) and rearms "IJ", so the next drawing
        // move lowers the pen again. At factor 8, "U2BR1D1" becomes "0/16IJ8/0HJ0/-8IJ".
        const std::string operation = blank_move ? "HJ" : next_operation;
        next_operation = blank_move ? "IJ" : "J";
        moves += type2_pair(command, layout_state, unit_factor, w) + operation;
    });
    return moves;
}

Type2Point type2_position(int x, int y, int layout_state) {
    // Horizontal output uses 8 units per pixel, flips y against 199 and offsets both axes by 200,
    // so (0,0) gives (200,1792). Vertical output uses 6 per pixel and swaps the axes.
    if (!is_vertical(layout_state)) return {wrap_int16(8 * x + 200), wrap_int16(8 * (199 - y) + 200)};
    return {wrap_int16(6 * y + 597 * layout_state - 297), wrap_int16(6 * x + 50)};
}

int type2_unit_factor(int scale, int layout_state) {
    // The factor is units per pixel times scale divided by 4. Scale 4 gives 8 horizontally and 6
    // vertically; round_to_integer throws an overflow Failure beyond 16 bits.
    const float units_per_pixel = is_vertical(layout_state) ? 6.0f : 8.0f;
    return round_to_integer(units_per_pixel * static_cast<float>(scale) * 0.25f);
}

Type2Translator::Type2Translator(PlotterLink& link, int layout_state)
    : link_(link), layout_state_(layout_state) {}

void Type2Translator::preamble(const PlotObject& object, int text_height) {
    const Type2Point origin = type2_position(object.x, object.y, layout_state_);
    buffer_ = fmt(origin.x_units) + "/" + fmt(origin.y_units) + "K";
    // This starts as the link's current pen, so an object in that colour leaves the link state as
    // it is.
    pending_colour_ = link_.selected_colour;
    if (object.colour != link_.selected_colour) {
        pending_colour_ = object.colour;
        buffer_ += "F" + fmt(object.colour) + "H";
    }
    unit_factor_ = type2_unit_factor(object.scale, layout_state_);
    if (object.is_text()) {
        // The baseline offset is the text height in plotter units, positive x when vertical and
        // negative y when horizontal.
        const int baseline_units = wrap_int16(text_height * unit_factor_);
        buffer_ += is_vertical(layout_state_) ? fmt(baseline_units) + "/0J"
                                              : "0/" + fmt(wrap_int16(-baseline_units)) + "J";
    }
}

void Type2Translator::translate_and_send_string(std::string_view s) {
    // An empty string still sends the buffer, so the preamble goes out even when there are no
    // moves.
    if (!s.empty()) buffer_ += type2_shape_string(s, layout_state_, unit_factor_, w_);
    link_.type2_handshake();
    link_.send_line(buffer_ + "H");
    buffer_.clear();
    link_.selected_colour = pending_colour_;  // the preamble has gone out
}

void Type2Translator::translate_and_send(const PlotObject& object, int text_height, LoadedFont& font,
                                         DosFiles& files) {
    preamble(object, text_height);
    for_each_plotted_string(object, font, files, [&](std::string_view s) { translate_and_send_string(s); });
}

}  // namespace dova
