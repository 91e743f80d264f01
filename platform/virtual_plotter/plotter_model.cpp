/*
 * Turns the byte stream of a serial link into replies and pen strokes. receive cuts it into
 * CR-ended lines, process_line answers enquiries and digitizer requests and switches between HP-GL
 * and type 2, and run_hpgl or run_type2 parse the rest into moves. Every move ends in pen_to,
 * which keeps the carriage in x_ and y_ and, while a pen is down, extends the open stroke of
 * drawing_. set_pen_down and select_pen close that stroke, so the next drawing move opens a new
 * one at the carriage. Replies collect in replies_ until the link takes them.
 */
#include "platform/virtual_plotter/plotter_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace dova {

namespace {

constexpr char carriage_return = 13;
constexpr char escape = 27;
// A line that reaches 1,048,576 bytes is processed as it stands, and the next byte starts a new
// line, so line_ stays bounded.
constexpr std::size_t longest_line = 1 << 20;              // a longer line is taken in pieces
// 2^27 points of eight bytes each cap the points array near 1 GiB; past it the carriage still
// moves but nothing is drawn.
constexpr std::size_t most_points = std::size_t{1} << 27;  // beyond this the pens stop drawing
constexpr double farthest_point = 1e9;                     // units; paper points are held this near

// Only the paper copy is clamped; x_ and y_ keep the exact double, so a relative move back from
// far off the page lands on the true position.
PaperPoint paper_point(double x, double y) {
    return {static_cast<float>(std::clamp(x, -farthest_point, farthest_point)),
            static_cast<float>(std::clamp(y, -farthest_point, farthest_point))};
}

bool is_letter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a decimal number (sign, digits, fraction) at `at`; false when none stands there.
bool read_number(std::string_view text, std::size_t& at, double& value) {
    // No exponent is read: "5." gives 5 and ".5" gives 0.5, while a lone sign or point gives false
    // and leaves at unchanged. Hundreds of digits overflow to infinity, which pen_to refuses.
    std::size_t p = at;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    double number = 0;
    bool digits = false;
    for (; p < text.size() && is_digit(text[p]); ++p, digits = true)
        number = number * 10 + (text[p] - '0');
    if (p < text.size() && text[p] == '.') {
        double place = 0.1;
        for (++p; p < text.size() && is_digit(text[p]); ++p, place /= 10, digits = true) {
            number += (text[p] - '0') * place;
        }
    }
    if (!digits) return false;
    at = p;
    value = negative ? -number : number;
    return true;
}

void skip_blanks(std::string_view text, std::size_t& at) {
    while (at < text.size() && text[at] == ' ')
        ++at;
}

}  // namespace

PlotterModel::PlotterModel(std::vector<DigitizerPoint> digitizer_points)
    : digitizer_points_(std::move(digitizer_points)) {
    // drawing_ starts with a zero page, so the HP-GL page is set here.
    speak(false);
}

void PlotterModel::receive(std::string_view bytes) {
    for (const char byte : bytes) {
        // The CR is not kept, and CR after CR yields an empty line that no branch acts on. Bytes
        // after the last CR wait in line_ for the next call.
        if (byte == carriage_return || line_.size() >= longest_line) {
            process_line(line_);
            line_.clear();
            if (byte == carriage_return) continue;
        }
        line_.push_back(byte);
    }
}

void PlotterModel::reply(std::string_view text) {
    replies_.insert(replies_.end(), text.begin(), text.end());
}

// Each request takes the next reading; when they have run out there is none,
// and the request stays unanswered, as when nobody presses the plotter's button.
const DigitizerPoint* PlotterModel::next_digitizer_point() {
    if (next_point_ >= digitizer_points_.size()) return nullptr;
    return &digitizer_points_[next_point_++];
}

void PlotterModel::process_line(const std::string& line) {
    if (line == "\x07") return reply("\r");  // HP-GL enquiry: ready for a block
    // The literal is split because a hex escape takes every hex digit after it, so "\x110" would
    // be a single character.
    if (line ==
        "\x11"
        "0")
        return reply("\x01\r");  // type-2 enquiry
    // The rest of a line starting with this is ignored.
    if (line.rfind("\x01P&", 0) == 0) return speak(true);
    if (!line.empty() && line[0] == escape) {  // HP-GL device control, up to ':'
        // Any escape line returns to HP-GL, even one without ':'.
        speak(false);
        const std::size_t end = line.find(':');
        if (end != std::string::npos) run_hpgl(std::string_view(line).substr(end + 1));
        return;
    }
    if (type2_) {
        // With the readings used up a "0" gets no reply; "0" and "?" are never read as moves.
        if (line == "0") {
            if (const DigitizerPoint* point = next_digitizer_point())
                reply(type2_digitizer_reply(*point) + "\r");
        }
        if (line == "0" || line == "?") return;
        return run_type2(line);
    }
    run_hpgl(line);
}

void PlotterModel::run_hpgl(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size()) {
        // An instruction is two letters in a row; a lone letter, digit or stray byte is passed
        // over one at a time.
        if (!(is_letter(line[at]) && at + 1 < line.size() && is_letter(line[at + 1]))) {
            ++at;  // separators and anything the plotter does not understand
            continue;
        }
        const char mnemonic[2] = {static_cast<char>(std::toupper(static_cast<unsigned char>(line[at]))),
                                  static_cast<char>(std::toupper(static_cast<unsigned char>(line[at + 1])))};
        at += 2;
        std::vector<double> parameters;
        // "PD10,20;" gives PD with {10, 20}: reading stops at the first non-number, and one ';'
        // after the list is consumed.
        for (;;) {
            while (at < line.size() && (line[at] == ' ' || line[at] == ','))
                ++at;
            double value = 0;
            if (!read_number(line, at, value)) break;
            parameters.push_back(value);
        }
        if (at < line.size() && line[at] == ';') ++at;
        hpgl_instruction(std::string_view(mnemonic, 2), parameters);
    }
}

void PlotterModel::hpgl_instruction(std::string_view mnemonic, const std::vector<double>& parameters) {
    // The carriage position and the pen number are kept.
    if (mnemonic == "IN" || mnemonic == "DF") {
        scaling_ = {};
        relative_ = false;
        set_pen_down(false);
    } else if (mnemonic == "SC") {
        scaling_ = {};
        // Both ranges must be non-empty because units_per_user_* divide by them; anything else,
        // including SC alone, leaves scaling off.
        if (parameters.size() >= 4 && parameters[0] != parameters[1] && parameters[2] != parameters[3]) {
            scaling_ = {true, parameters[0], parameters[1], parameters[2], parameters[3]};
        }
    } else if (mnemonic == "PA" || mnemonic == "PR") {
        relative_ = mnemonic == "PR";
        hpgl_moves(parameters);
    } else if (mnemonic == "PU" || mnemonic == "PD") {
        // The pen is set before the moves, so "PD10,10" draws to (10,10), absolute or relative as
        // the last PA or PR chose.
        set_pen_down(mnemonic == "PD");
        hpgl_moves(parameters);
    } else if (mnemonic == "SP") {
        // No parameter gives pen 0, which never draws; the clamp keeps the cast in range, so 1e12
        // becomes 1000.
        select_pen(parameters.empty() ? 0 : static_cast<int>(std::clamp(parameters[0], -1.0, 1000.0)));
    } else if (mnemonic == "OD") {
        if (const DigitizerPoint* point = next_digitizer_point())
            reply(hpgl_digitizer_reply(*point) + "\r\n");
    }
    // VS (velocity), DP and DC (digitizing) and the rest move nothing.
}

double PlotterModel::units_per_user_x() const {
    return scaling_.on ? hpgl_page_width / (scaling_.x_max - scaling_.x_min) : 1.0;
}

double PlotterModel::units_per_user_y() const {
    return scaling_.on ? hpgl_page_height / (scaling_.y_max - scaling_.y_min) : 1.0;
}

void PlotterModel::hpgl_moves(const std::vector<double>& parameters) {
    // An odd last parameter is dropped. With SC0,5120,0,3800 a user unit is 10240/5120 = 2 units
    // across and 7600/3800 = 2 up, so PA100,50 goes to (200, 100) and PR10,-10 then to (220, 80).
    for (std::size_t i = 0; i + 1 < parameters.size(); i += 2) {
        if (relative_) {
            pen_to(x_ + parameters[i] * units_per_user_x(), y_ + parameters[i + 1] * units_per_user_y());
        } else {
            const double x_offset = scaling_.on ? scaling_.x_min : 0.0;
            const double y_offset = scaling_.on ? scaling_.y_min : 0.0;
            pen_to((parameters[i] - x_offset) * units_per_user_x(),
                   (parameters[i + 1] - y_offset) * units_per_user_y());
        }
    }
}

// Pairs "x/y" followed by the letters that use them: K moves to the pair,
// J moves by it, I lowers and H lifts the pen, F selects the pen whose number follows.
void PlotterModel::run_type2(std::string_view line) {
    std::size_t at = 0;
    bool have_pair = false;
    double pair_x = 0;
    double pair_y = 0;
    while (at < line.size()) {
        skip_blanks(line, at);
        if (at >= line.size()) break;
        double first = 0;
        // A number counts only as x/y with a second number after '/'; otherwise it is dropped and
        // the earlier pair stays in force.
        if (read_number(line, at, first)) {
            skip_blanks(line, at);
            double second = 0;
            if (at < line.size() && line[at] == '/') {
                ++at;
                skip_blanks(line, at);
                if (read_number(line, at, second)) {
                    pair_x = first;
                    pair_y = second;
                    have_pair = true;
                }
            }
            continue;
        }
        // Any other character is consumed one at a time, and type-2 pairs are used unscaled. K and
        // J use up the pair: "100/200 K I 50/0 J H" draws one line from (100,200) to (150,200),
        // and "100/200 K K" moves once.
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(line[at++])));
        if (letter == 'K' && have_pair) {
            pen_to(pair_x, pair_y);
            have_pair = false;
        } else if (letter == 'J' && have_pair) {
            pen_to(x_ + pair_x, y_ + pair_y);
            have_pair = false;
        } else if (letter == 'I' || letter == 'H') {
            set_pen_down(letter == 'I');
        } else if (letter == 'F') {
            skip_blanks(line, at);
            double pen = 0;
            if (read_number(line, at, pen)) select_pen(static_cast<int>(std::clamp(pen, -1.0, 1000.0)));
        }
    }
}

void PlotterModel::pen_to(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;  // the carriage cannot go there
    const bool draws = pen_down_ && pen_ > 0 && drawing_.points.size() < most_points;
    // The first drawing move after a lift or pen change opens a stroke at the carriage with count
    // 1 for that start point.
    if (draws && !stroke_open_) {
        drawing_.strokes.push_back({pen_, drawing_.points.size(), 1});
        drawing_.points.push_back(paper_point(x_, y_));
        stroke_open_ = true;
    }
    x_ = x;
    y_ = y;
    if (!draws) return;
    // A move that stays where the pen is adds nothing to the drawing.
    const PaperPoint point = paper_point(x, y);
    const PaperPoint& last = drawing_.points.back();
    // Equality is checked after rounding to float, so moves below float resolution merge too.
    if (point.x == last.x && point.y == last.y) return;
    drawing_.points.push_back(point);
    ++drawing_.strokes.back().count;
}

void PlotterModel::select_pen(int pen) {
    pen_ = pen;
    // Closes the stroke even when the number is unchanged.
    stroke_open_ = false;
}

void PlotterModel::set_pen_down(bool down) {
    pen_down_ = down;
    if (!down) stroke_open_ = false;
}

// Only the page and scale change (1/10 mm for type 2, 1/40 mm for HP-GL); strokes drawn so far are
// kept as they are.
void PlotterModel::speak(bool type2) {
    type2_ = type2;
    drawing_.page_width = type2_ ? type2_page_width : hpgl_page_width;
    drawing_.page_height = type2_ ? type2_page_height : hpgl_page_height;
    drawing_.millimetres_per_unit = type2_ ? 0.1 : 0.025;
}

}  // namespace dova
