/*
 * Reads the text source of the symbol library into groups of symbols. read_symbol_source scans
 * lines and keeps at most one open symbol in an optional, enforcing the order group, then symbol,
 * then drawing lines, then end. It passes drawing lines to SourceReader, which appends strokes and
 * loads each stroke-font file once on first use. finished checks each closed symbol and moves its
 * outline to the origin.
 */
#include "disk/builder/symbol_source.h"

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "disk/builder/hershey_font.h"
#include "tools/library_file.h"

namespace dova::diskette {
namespace {

int rounded(double v) {
    return static_cast<int>(std::lround(v));
}

// std::stoi throws on non-numeric text; that exception is caught and prefixed with file and line
// like the others.
Point parse_pair(const std::string& text) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) throw std::runtime_error("expected x,y but found " + text);
    return {std::stoi(text.substr(0, comma)), std::stoi(text.substr(comma + 1))};
}

// Points of an elliptic arc, about one every two pixels of its length.
Stroke arc(Point centre, Point radii, double from_deg, double to_deg) {
    // The length is estimated from the mean radius, then divided into steps of about 2.2 pixels,
    // at least 4. Example: circle radius 6 sweeps 2π, length about 37.7, giving 17 steps and 18
    // points, the last equal to the first.
    const double sweep = (to_deg - from_deg) * std::numbers::pi / 180;
    const double length = std::abs(sweep) * (radii.x + radii.y) / 2.0;
    const int steps = std::max(4, rounded(length / 2.2));
    Stroke stroke;
    for (int i = 0; i <= steps; ++i) {
        const double a = from_deg * std::numbers::pi / 180 + sweep * i / steps;
        stroke.push_back(
            {centre.x + rounded(radii.x * std::cos(a)), centre.y - rounded(radii.y * std::sin(a))});
    }
    return stroke;
}

class SourceReader {
public:
    explicit SourceReader(std::filesystem::path hershey_dir) : hershey_dir_(std::move(hershey_dir)) {}

    void shape_line(const std::string& command, std::istringstream& words, Outline& outline) {
        if (command == "line") {
            Stroke stroke;
            std::string pair;
            while (words >> pair)
                stroke.push_back(parse_pair(pair));
            if (stroke.empty()) throw std::runtime_error("line without points");
            outline.push_back(stroke);
        } else if (command == "box") {
            std::string a, b;
            words >> a >> b;
            const Point corner = parse_pair(a);
            const Point size = parse_pair(b);
            // Five points, with the corner repeated at the end, so the rectangle closes as one
            // stroke.
            outline.push_back({corner,
                               {corner.x + size.x, corner.y},
                               {corner.x + size.x, corner.y + size.y},
                               {corner.x, corner.y + size.y},
                               corner});
        } else if (command == "circle") {
            std::string c;
            int r = 0;
            words >> c >> r;
            outline.push_back(arc(parse_pair(c), {r, r}, 0, 360));
        } else if (command == "ellipse") {
            std::string c, r;
            words >> c >> r;
            outline.push_back(arc(parse_pair(c), parse_pair(r), 0, 360));
        } else if (command == "arc") {
            std::string c, r;
            double from = 0, to = 0;
            words >> c >> r >> from >> to;
            if (!words) throw std::runtime_error("arc needs centre, radii and two angles");
            outline.push_back(arc(parse_pair(c), parse_pair(r), from, to));
        } else if (command == "glyph") {
            std::string file;
            std::size_t position = 0;
            double scale = 0;
            // The position is an index into the loaded glyph list, checked against its size below.
            words >> file >> position >> scale;
            if (!words || scale <= 0) throw std::runtime_error("glyph needs file, position and scale");
            const auto& glyphs = font(file);
            if (position >= glyphs.size()) throw std::runtime_error("no glyph at that position");
            for (const Stroke& s : glyphs[position].strokes) {
                Stroke scaled;
                for (const Point& p : s)
                    scaled.push_back({rounded(p.x * scale), rounded(p.y * scale)});
                outline.push_back(scaled);
            }
        } else {
            throw std::runtime_error("unknown command " + command);
        }
    }

private:
    // Fonts are cached by file name and loaded only on a miss. Returned references stay valid when
    // later fonts are added, since std::map does not move its elements.
    const std::vector<HersheyGlyph>& font(const std::string& file) {
        auto found = fonts_.find(file);
        if (found == fonts_.end()) {
            found = fonts_.emplace(file, load_hershey_file(hershey_dir_ / (file + ".jhf"))).first;
        }
        return found->second;
    }

    std::filesystem::path hershey_dir_;
    std::map<std::string, std::vector<HersheyGlyph>> fonts_;
};

SymbolSource finished(SymbolSource symbol) {
    symbol.outline = without_repeats(symbol.outline);
    // The emptiness check runs on the result of without_repeats, before any bounds are taken.
    if (symbol.outline.empty()) throw std::runtime_error("symbol " + symbol.name + " draws nothing");
    const Bounds box = bounds_of(symbol.outline);
    // Example: bounds with minimum (3,-2) shift every point by (-3,2).
    symbol.outline = shifted(symbol.outline, -box.min_x, -box.min_y);
    return symbol;
}

}  // namespace

std::vector<SymbolGroupSource> read_symbol_source(const std::filesystem::path& path,
                                                  const std::filesystem::path& hershey_dir) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    SourceReader reader(hershey_dir);
    std::vector<SymbolGroupSource> groups;
    std::optional<SymbolSource> symbol;
    std::string line;
    int line_number = 0;
    while (std::getline(in, line)) {
        ++line_number;
        std::istringstream words(line);
        std::string command;
        // A blank line yields no word. Any word starting with # skips the whole line, including
        // one such as #box.
        if (!(words >> command) || command[0] == '#') continue;
        try {
            if (command == "group") {
                if (symbol) throw std::runtime_error("group inside a symbol");
                SymbolGroupSource group;
                // Each group line adds a new entry, even when the number repeats an earlier group.
                words >> group.group;
                groups.push_back(group);
            } else if (command == "symbol") {
                // A symbol needs a group already read and no symbol still open.
                if (symbol || groups.empty()) throw std::runtime_error("symbol outside a group");
                symbol = SymbolSource{};
                words >> symbol->name;
                if (symbol->name.empty() ||
                    symbol->name.size() > static_cast<std::size_t>(symbol_name_length))
                    throw std::runtime_error("bad symbol name");
            } else if (command == "end") {
                if (!symbol) throw std::runtime_error("end without symbol");
                // A closed symbol always joins the most recently started group.
                groups.back().symbols.push_back(finished(*symbol));
                symbol.reset();
            } else {
                if (!symbol) throw std::runtime_error("drawing outside a symbol");
                reader.shape_line(command, words, symbol->outline);
            }
        } catch (const std::exception& e) {
            throw std::runtime_error(path.filename().string() + ":" + std::to_string(line_number) + ": " +
                                     e.what());
        }
    }
    // End of file with a symbol still open is an error, not a silent drop.
    if (symbol) throw std::runtime_error("symbol " + symbol->name + " has no end");
    return groups;
}

}  // namespace dova::diskette
