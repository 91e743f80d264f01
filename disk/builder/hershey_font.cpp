/*
 * Reads a .jhf stroke font into glyphs. load_hershey_file gathers each glyph's pair characters,
 * joining wrapped lines until the declared count is present, and parse_glyph turns the first pair
 * into the bearings and the rest into strokes split at pen lifts.
 */
#include "disk/builder/hershey_font.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace dova::diskette {
namespace {

int coordinate(char c) {
    // 'R' maps to 0, so 'M' gives -5 and 'W' gives 5.
    return static_cast<int>(c) - 'R';
}

HersheyGlyph parse_glyph(const std::string& pairs) {
    HersheyGlyph glyph;
    glyph.left = coordinate(pairs[0]);
    glyph.right = coordinate(pairs[1]);
    Stroke stroke;
    for (std::size_t i = 2; i + 1 < pairs.size(); i += 2) {
        // A pen lift ends the current stroke; two lifts in a row add no empty stroke because of
        // the empty check.
        if (pairs[i] == ' ' && pairs[i + 1] == 'R') {
            if (!stroke.empty()) glyph.strokes.push_back(stroke);
            stroke.clear();
            continue;
        }
        stroke.push_back({coordinate(pairs[i]), coordinate(pairs[i + 1])});
    }
    if (!stroke.empty()) glyph.strokes.push_back(stroke);
    return glyph;
}

}  // namespace

std::vector<HersheyGlyph> load_hershey_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::vector<HersheyGlyph> glyphs;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        // Ten characters is the least a glyph line can hold: number, count and the bearing pair.
        if (line.size() < 10) throw std::runtime_error("short glyph line in " + path.string());
        // The count covers the bearing pair too, and the pairs start right after it at index 8.
        const auto count = static_cast<std::size_t>(std::stoi(line.substr(5, 3)));
        std::string pairs = line.substr(8);
        std::string more;
        // A long glyph may wrap over several lines; reading stops once 2 × count characters are
        // gathered.
        while (pairs.size() < 2 * count && std::getline(in, more)) {
            if (!more.empty() && more.back() == '\r') more.pop_back();
            pairs += more;
        }
        if (pairs.size() < 2 * count || count == 0) throw std::runtime_error("cut glyph in " + path.string());
        // Cuts off anything past the declared pairs, such as trailing blanks.
        pairs.resize(2 * count);
        glyphs.push_back(parse_glyph(pairs));
    }
    return glyphs;
}

}  // namespace dova::diskette
