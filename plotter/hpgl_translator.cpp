/*
 * Turns one plot object into HP-GL for the PlotterLink. preamble fills buffer_ with a move to the
 * object's origin, a pen change and scalings. translate_and_send_string appends each string's
 * relative moves, sends buffer_ after the handshake and records the pen and scaling in the link.
 * Only the first string carries the preamble; later ones carry just their moves, taken as relative
 * because PR is still in force. w_ keeps the M state across strings and objects.
 */
#include "plotter/hpgl_translator.h"

#include "plotter/layout.h"
#include "plotter/plotted_strings.h"
#include "plotter/plotter_numbers.h"
#include "plotter/shape_parser.h"
#include "shell/line_entry.h"

namespace dova {

namespace {

// The coordinate pair of one parsed command.
std::string hpgl_pair(const ParsedCommand& command, int layout_state, int w) {
    // A blank argument stands for 1: "R5" gives "5,0" and a bare "G" gives "-1,-1".
    const std::string a = command.blank_argument ? "1" : command.argument;
    switch (command.letter) {
        case 'R':
            return a + ",0";
        case 'L':
            return "-" + a + ",0";
        case 'U':
            return "0," + a;
        case 'D':
            return "0,-" + a;
        case 'E':
            return a + "," + a;
        case 'F':
            return a + ",-" + a;
        case 'G':
            return "-" + a + ",-" + a;
        case 'H':
            return "-" + a + "," + a;
        case 'M':
            return is_vertical(layout_state) ? bare(w) + "," + bare(command.v)
                                             : bare(command.v) + "," + bare(w);
        default:
            return command.argument;
    }
}

// Pen numbers of the plotter: colours above 2 are drawn with pen 2.
int pen_of_colour(int colour) {
    // Colour 5 gives pen 2; 0, 1 and 2 pass through.
    return colour > 2 ? 2 : colour;
}

std::string scaling(int x_extent, int y_extent) {
    return "SC0" + fmt(x_extent) + " 0" + fmt(y_extent);
}

}  // namespace

std::string hpgl_shape_string(std::string_view s, int layout_state, int& w) {
    std::string moves;
    std::string prefix = "PD";
    for_each_shape_command(s, layout_state, w, [&](const ParsedCommand& command, bool blank_move) {
        // R5, a blank U2 and then R3 give "PD5,0PU0,2PD3,0": PU replaces the comma, and the pair
        // after PD needs none.
        if (blank_move) prefix = "PU";
        // After a blank move the pen goes down again, unless the string ends there.
        const std::string suffix = blank_move && command.has_next ? "PD" : "";
        moves += prefix + hpgl_pair(command, layout_state, w) + suffix;
        // A pair straight after "PD" needs no separator; others continue the list.
        prefix = suffix.empty() ? "," : "";
    });
    return moves;
}

HpglTranslator::HpglTranslator(PlotterLink& link, int layout_state, PenChange pen_change)
    : link_(link), layout_state_(layout_state), pen_change_(std::move(pen_change)) {}

void HpglTranslator::preamble(const PlotObject& object, int text_height) {
    const PageExtents page = page_extents(layout_state_);
    // The origin is in page units, so a scaling left from an earlier object is reset first.
    buffer_ = link_.scaling_x != page.x_max ? scaling(page.x_max, page.y_max) : std::string();

    if (is_vertical(layout_state_)) {
        // Vertical layouts swap the axes, shifting by 99.5 per layout state above 1; otherwise 199
        // - y flips the screen row, since plotter y grows upwards.
        const float offset = static_cast<float>(layout_state_ - 1) * 99.5f;
        buffer_ += "PA" + fmt(static_cast<float>(object.y) + offset) + fmt(object.x);
    } else {
        buffer_ += "PA" + fmt(object.x) + fmt(wrap_int16(199 - object.y));
    }

    pending_colour_ = link_.selected_colour;
    // Colour 3 with colour 2 selected still prompts and sends SP2, though the pen number is the
    // same.
    if (object.colour != link_.selected_colour) {
        if (pen_change_) pen_change_(object.colour);
        buffer_ += "SP" + fmt(pen_of_colour(object.colour));
        pending_colour_ = object.colour;
    }

    // A scale field of 0 is taken as the stored size, as the screen does.
    const float scale = static_cast<float>(object.scale == 0 ? 4 : object.scale);
    // A page x_max of 640 at scale 8 gives 4 * 640 / 8 = 320, so each user unit spans twice as
    // far; scale 4 gives 640 and no second SC.
    pending_scaling_x_ = round_to_integer(4.0f * static_cast<float>(page.x_max) / scale);
    pending_scaling_y_ = round_to_integer(4.0f * static_cast<float>(page.y_max) / scale);
    if (pending_scaling_x_ != page.x_max) buffer_ += scaling(pending_scaling_x_, pending_scaling_y_);
    buffer_ += "PR";

    if (object.is_text()) {
        // Text first moves by its height: down in horizontal layouts, along x in vertical ones.
        buffer_ += is_vertical(layout_state_) ? fmt(text_height) + " 0;" : "0" + fmt(-text_height) + ";";
    }
}

void HpglTranslator::translate_and_send_string(std::string_view s) {
    if (!s.empty()) buffer_ += hpgl_shape_string(s, layout_state_, w_);
    link_.hpgl_handshake();
    // An empty string still sends the preamble.
    link_.send_line(buffer_ + "PU");
    buffer_.clear();
    // The preamble has gone out: the plotter now has its pen and scaling.
    link_.selected_colour = pending_colour_;
    link_.scaling_x = pending_scaling_x_;
    link_.scaling_y = pending_scaling_y_;
}

void HpglTranslator::translate_and_send(const PlotObject& object, int text_height, LoadedFont& font,
                                        DosFiles& files) {
    preamble(object, text_height);
    // An object with no strings never sends its preamble.
    for_each_plotted_string(object, font, files, [&](std::string_view s) { translate_and_send_string(s); });
}

}  // namespace dova
