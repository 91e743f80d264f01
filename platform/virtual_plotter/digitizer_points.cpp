/*
 * Reads digitizer readings from text and turns them into plotter replies. parse_digitizer_points
 * walks the lines, skipping blanks and comments. It takes "reply:" lines verbatim as raw readings
 * and sends every other line through parse_point. read_digitizer_points loads a whole file and
 * puts the file's name in front of any parse error. The two reply functions convert a screen point
 * into HP-GL or type 2 units, or pass a raw reading's text through unchanged.
 */
#include "platform/virtual_plotter/digitizer_points.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace dova {

namespace {

constexpr std::string_view reply_prefix = "reply:";

// Commas, tabs and CRs become blanks, so "10,20" and "10 20" are the same.
bool parse_point(std::string line, DigitizerPoint& point) {
    for (char& c : line) {
        if (c == ',' || c == '\t' || c == '\r') c = ' ';
    }
    std::istringstream fields(line);
    if (!(fields >> point.x >> point.y)) return false;
    point.pen = 1;
    // A failed extraction stores 0 in pen, so it is set back to 1 when the pen is simply left out.
    if (!(fields >> point.pen)) {
        // A pen that is present but not a number, as in "10 20 x", rejects the line; only the end
        // of the line lets it be left out.
        if (!fields.eof()) return false;
        point.pen = 1;
    }
    std::string rest;
    // Anything after the pen rejects the line.
    return !(fields >> rest);
}

}  // namespace

DigitizerPoint raw_reading(std::string reply) {
    DigitizerPoint point;
    point.raw = true;
    point.reply = std::move(reply);
    return point;
}

std::vector<DigitizerPoint> parse_digitizer_points(std::string_view text) {
    std::vector<DigitizerPoint> points;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::size_t first = line.find_first_not_of(" \t\r");
        // A "#" after leading blanks also marks a comment.
        if (first == std::string::npos || line[first] == '#') continue;
        if (line.compare(first, reply_prefix.size(), reply_prefix) == 0) {
            std::string reply = line.substr(first + reply_prefix.size());
            // Only a CR left by a CRLF line end is dropped; every other character after the colon
            // is kept.
            if (!reply.empty() && reply.back() == '\r') reply.pop_back();
            points.push_back(raw_reading(std::move(reply)));
            continue;
        }
        DigitizerPoint point;
        if (!parse_point(line, point)) {
            throw std::runtime_error("line " + std::to_string(number) +
                                     " is neither a point \"x y pen\" nor \"reply:TEXT\": " + line);
        }
        points.push_back(point);
    }
    return points;
}

std::vector<DigitizerPoint> read_digitizer_points(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the digitizer points file " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return parse_digitizer_points(text.str());
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

// The middle of the plotter-unit range that maps back to each screen pixel.
std::string hpgl_digitizer_reply(const DigitizerPoint& point) {
    if (point.raw) return point.reply;
    // 32 units per pixel, plus 16 to reach the middle, with y flipped: x 0 gives 16, x 319 gives
    // 10224; y 199 gives 19, y 0 gives 7581.
    const long x_units = 32L * point.x + 16;
    const long y_units = 38L * (199 - point.y) + 19;
    return std::to_string(x_units) + "," + std::to_string(y_units) + "," + std::to_string(point.pen);
}

std::string type2_digitizer_reply(const DigitizerPoint& point) {
    if (point.raw) return point.reply;
    // 7 units per pixel in x and 8 in y, plus fixed offsets and half a step: (10, 199) gives 373
    // and 204, formatted as "   373  204", 11 characters.
    const long x_units = 7L * point.x + 300 + 3;
    const long y_units = 8L * (199 - point.y) + 200 + 4;
    char reply[32];
    std::snprintf(reply, sizeof reply, "%6ld%5ld", x_units, y_units);
    return reply;
}

}  // namespace dova
