// Graph objects as the sample drawings need them, and their records in the
// graph file format: a header line of 15 items, one line per paint point,
// then the string lines; items separated by commas, strings in double
// quotes, lines ending with carriage return and line feed.
#pragma once

#include <string>
#include <vector>

namespace dova::diskette {

struct PaintPoint {
    int colour = 0;
    int x = 0;  // offsets from the object's origin, unscaled
    int y = 0;
};

struct SampleObject {
    char kind = 'D';  // 'D' drawing, 'E' ellipse, 'W' text, '1'..'6' symbol
    int x = 0;
    int y = 0;
    int colour = 3;
    int scale = 4;
    int font = 0;  // text objects: their font
    int width = 0;
    int height = 0;
    int background = 9;  // the start-up colours: light blue background, palette 0
    int palette = 0;
    std::vector<PaintPoint> paint;
    std::string flip_prefix;           // drawings and symbols
    std::vector<std::string> outline;  // drawings: strings 1 and up
    std::string text;                  // text objects
    std::string symbol_name;           // symbols, 10 characters
    int symbol_strings = 0;            // symbols: records of the outline in the library
};

// The object's record; a double quote in a text is stored as character 133.
std::string graph_record(const SampleObject& object);

// A graph file of the objects, ended by the end-of-file byte. Each record's
// font item is the font loaded when an editing run made the objects in this
// order: that of the last text object so far, 0 before the first.
std::string graph_file_bytes(const std::vector<SampleObject>& objects);

}  // namespace dova::diskette
