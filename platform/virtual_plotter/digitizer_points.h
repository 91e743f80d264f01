// The points the virtual plotter's digitizing sight reports, read from a
// text file: one point a line, "x y pen" or "x,y,pen" in screen coordinates
// (x 0..319 to the right, y 0..199 downwards), pen 0 up and 1 down (1 when
// left out). Blank lines and lines starting with "#" are skipped.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace dova {

struct DigitizerPoint {
    int x = 0;
    int y = 0;
    int pen = 1;
    friend bool operator==(const DigitizerPoint&, const DigitizerPoint&) = default;
};

// Throws std::runtime_error naming the file and line of a line that is not a point.
std::vector<DigitizerPoint> parse_digitizer_points(std::string_view text);
std::vector<DigitizerPoint> read_digitizer_points(const std::filesystem::path& file);

// The replies of the two command languages for a point: HP-GL "x,y,pen" in
// units of 1/32 (x) and 1/38 (y) of a screen pixel, type 2 "xxxxxxyyyyy".
std::string hpgl_digitizer_reply(const DigitizerPoint& point);
std::string type2_digitizer_reply(const DigitizerPoint& point);

}  // namespace dova
