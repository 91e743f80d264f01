// The readings of the virtual plotter's digitizing sight, read from a text
// file, one a line, in either of two forms:
//   x y pen      a point in screen coordinates (x 0..319 to the right, y 0..199
//                downwards), pen 0 up and 1 down (1 when left out); "x,y,pen"
//                too. The plotter answers in the units of the language spoken.
//   reply:TEXT   the sight's reading in the plotter's own units: TEXT, exactly
//                as written after the colon, is the reply to the request it
//                meets ("x,y,pen" for HP-GL, the 11 characters for type 2).
// Blank lines and lines starting with "#" are skipped.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dova {

struct DigitizerPoint {
    DigitizerPoint() = default;
    DigitizerPoint(int x_px, int y_px, int pen_number = 1) : x(x_px), y(y_px), pen(pen_number) {}

    int x = 0;
    int y = 0;
    int pen = 1;
    bool raw = false;  // a reply: line; reply holds its text
    std::string reply;
    friend bool operator==(const DigitizerPoint&, const DigitizerPoint&) = default;
};

// A reading given in the plotter's own units.
DigitizerPoint raw_reading(std::string reply);

// Throws std::runtime_error naming the file and line of a line that is not a point.
std::vector<DigitizerPoint> parse_digitizer_points(std::string_view text);
std::vector<DigitizerPoint> read_digitizer_points(const std::filesystem::path& file);

// The replies of the two command languages for a reading, without the line
// end: HP-GL "x,y,pen" in units of 1/32 (x) and 1/38 (y) of a screen pixel,
// type 2 "xxxxxxyyyyy"; a raw reading gives its text in both.
std::string hpgl_digitizer_reply(const DigitizerPoint& point);
std::string type2_digitizer_reply(const DigitizerPoint& point);

}  // namespace dova
