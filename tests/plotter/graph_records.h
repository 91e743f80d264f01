// Graph file records written out byte for byte, for plot jobs to read from
// drive A: header lines without paint points, background 0 and palette 1.
#pragma once

#include <string>
#include <vector>

namespace dova::testing {

// One object record: the header line, then strings 0 to the string count.
inline std::string graph_record(const std::string& kind, int x, int y, int colour, int scale, int font,
                                int width, int height, const std::vector<std::string>& strings) {
    std::string text = "\"" + kind + "\",0," + std::to_string(x) + "," + std::to_string(y) + "," +
                       std::to_string(colour) + "," + std::to_string(scale) + ",0," + std::to_string(font) +
                       "," + std::to_string(width) + "," + std::to_string(height) + "," +
                       std::to_string(strings.empty() ? 0 : strings.size() - 1) + ",0,1,0,0\r\n";
    for (const std::string& s : strings)
        text += "\"" + s + "\"\r\n";
    return text;
}

// A drawing with one outline string.
inline std::string drawing_record(int x, int y, int colour, const std::string& outline, int scale = 4) {
    return graph_record("D", x, y, colour, scale, 0, 5, 0, {"", outline});
}

// The records and the end-of-file byte.
inline std::string graph_file(const std::vector<std::string>& records) {
    std::string file;
    for (const std::string& record : records)
        file += record;
    return file + "\x1a";
}

}  // namespace dova::testing
