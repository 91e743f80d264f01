// A graph object as the plotter translators see it: kind, origin, colour,
// scale, extents, font and the object strings S(0)..S(n).
#pragma once

#include <string>
#include <vector>

namespace dova {

struct PlotObject {
    char kind = 'D';  // 'D' drawing, 'E' ellipse, 'W' text, '1'..'6' symbol
    int x = 0;        // origin, screen coordinates
    int y = 0;
    int colour = 3;
    int scale = 4;  // 4 = stored size
    int width = 0;
    int height = 0;
    int font = 1;                      // text objects
    std::vector<std::string> strings;  // S(0) text or flip prefix, S(1).. outline strings

    bool is_text() const { return kind == 'W'; }
    bool is_ellipse() const { return kind == 'E'; }
};

}  // namespace dova
