/*
 * Turns sample objects into records of the graph file format. graph_record writes a header line of
 * the kind in quotes and 14 numbers, then one colour,x,y line per paint point, then string lines
 * that depend on the kind; ellipses get none. graph_file_bytes walks the objects in order,
 * overwrites each font item with the font last loaded by a text object, and closes the file with
 * byte 26.
 */
#include "disk/builder/graph_record.h"

#include <algorithm>
#include <stdexcept>

namespace dova::diskette {
namespace {

constexpr char line_end[] = "\r\n";
// Stands in for a double quote inside a text object's text, since quoted() rejects quotes and the
// format has no escape for them.
constexpr char quote_substitute = static_cast<char>(133);

// Throws rather than escaping, so a quote in a flip prefix, outline string or symbol name stops
// the build; the result is one whole line ending in CR LF.
std::string quoted(const std::string& text) {
    if (text.find('"') != std::string::npos) throw std::runtime_error("a double quote inside a graph string");
    return "\"" + text + "\"" + line_end;
}

}  // namespace

std::string graph_record(const SampleObject& o) {
    const bool drawing = o.kind == 'D';
    const bool text = o.kind == 'W';
    const bool symbol = o.kind >= '1' && o.kind <= '6';
    // The flip prefix line is not counted: a drawing with three outline strings writes four string
    // lines but stores 3.
    const int string_count = drawing ? static_cast<int>(o.outline.size()) : symbol ? o.symbol_strings : 0;
    std::string record = "\"" + std::string(1, o.kind) + "\"";
    // Items in order: paint count, x, y, colour, scale, 0, font, width, height, string count,
    // background, palette, 0, 0; for example a text at (4, 2) with no paint starts "W",0,4,2.
    for (int item : {static_cast<int>(o.paint.size()), o.x, o.y, o.colour, o.scale, 0, o.font, o.width,
                     o.height, string_count, o.background, o.palette, 0, 0}) {
        record += "," + std::to_string(item);
    }
    record += line_end;
    for (const PaintPoint& p : o.paint) {
        record += std::to_string(p.colour) + "," + std::to_string(p.x) + "," + std::to_string(p.y) + line_end;
    }
    if (drawing) {
        record += quoted(o.flip_prefix);
        for (const std::string& s : o.outline)
            record += quoted(s);
    } else if (text) {
        std::string stored = o.text;
        // Only text gets the substitution; every other string still goes through the throwing
        // check in quoted().
        std::replace(stored.begin(), stored.end(), '"', quote_substitute);
        record += quoted(stored);
    } else if (symbol) {
        record += quoted(o.flip_prefix);
        // Pads the name with blanks to 10 characters; min keeps the pad at zero for longer names,
        // which are written whole.
        record +=
            quoted(o.symbol_name + std::string(10 - std::min<std::size_t>(10, o.symbol_name.size()), ' '));
    }
    return record;
}

std::string graph_file_bytes(const std::vector<SampleObject>& objects) {
    std::string bytes;
    int loaded_font = 0;
    // Taken by value so that overwriting the font leaves the caller's objects unchanged.
    for (SampleObject o : objects) {
        // The writer records the font loaded when the object is written: a
        // text object's own, for the others the last one a text object loaded.
        if (o.kind == 'W') loaded_font = o.font;
        o.font = loaded_font;
        bytes += graph_record(o);
    }
    bytes += static_cast<char>(26);
    return bytes;
}

}  // namespace dova::diskette
