// Small graph files for the display tests: one line each, at a height of its
// own, so a look at that height tells whether the file is on the screen.
#pragma once

#include <string>

namespace dova::testing {

// One drawing object: a line 20 pixels long from (0, y), made with the given
// screen colours.
inline std::string line_record(int y, int colour, int background_colour = 0, int palette = 0) {
    return "\"D\",0,0," + std::to_string(y) + "," + std::to_string(colour) + ",4,0,0,20,0,1," +
           std::to_string(background_colour) + "," + std::to_string(palette) + ",0,0\r\n\"\"\r\n\"R20\"\r\n";
}

inline std::string line_file(int y, int colour, int background_colour = 0, int palette = 0) {
    return line_record(y, colour, background_colour, palette) + "\x1a";
}

}  // namespace dova::testing
