/*
 * Builds the sample graph files of the diskette and the list that names them. Each builder creates
 * SampleObject values, with text objects measured through the font's widths and metrics, symbols
 * measured from their library outlines and drawings encoded into shape strings, then passes them
 * to graph_file_bytes. sample_files runs the builders in a fixed order, names each result NAME.GRF
 * and collects the names into DEMO.GFL. Symbol names used by the drawings must exist in the
 * groups, or the build throws.
 */
#include "disk/builder/samples.h"

#include <algorithm>
#include <stdexcept>

#include "disk/builder/graph_record.h"
#include "disk/builder/library_builder.h"
#include "disk/builder/shape_encoder.h"
#include "tools/font.h"

namespace dova::diskette {
namespace {

// Right and bottom limits the gallery packer keeps symbols inside.
constexpr int screen_right = 318;
constexpr int screen_bottom = 198;

SampleObject text_object(const FontDesign& font, const std::string& text, int x, int y, int colour) {
    SampleObject o;
    o.kind = 'W';
    o.font = font.number;
    o.text = text;
    o.x = x;
    o.y = y;
    o.colour = colour;
    // Width and height both follow the font's number, so the TEXT tool would measure the same box.
    o.width = text_width_px(font, text);
    o.height = font_metrics(font.number).height_px;
    return o;
}

// Splits the characters into lines that fit the font's longest text and
// the screen's width.
std::vector<std::string> fitted_lines(const FontDesign& font, const std::vector<std::string>& words) {
    // Greedy fill: words are added to the current line until the line would pass longest_text
    // characters or 310 pixels; a word is never split.
    const int longest_text = font_metrics(font.number).longest_text;
    std::vector<std::string> lines{""};
    for (const std::string& word : words) {
        const std::string longer = lines.back() + word;
        // A word that starts a line is always taken, even if it alone is too long, so the loop
        // never adds empty lines.
        if (!lines.back().empty() &&
            (static_cast<int>(longer.size()) > longest_text || text_width_px(font, longer) > 310)) {
            lines.push_back(word);
        } else {
            lines.back() = longer;
        }
    }
    return lines;
}

// The characters 32..132 in groups that a line should not break apart.
std::vector<std::string> specimen_words(int font) {
    std::vector<std::string> words;
    auto add_range = [&](int from, int to) {
        for (int c = from; c <= to; ++c)
            words.emplace_back(1, static_cast<char>(c));
    };
    if (font == 4) {
        // Capitals with the special glyphs the TEXT tool puts before them.
        for (char c = 'A'; c <= 'Z'; ++c) {
            std::string word;
            // The prefix and its capital form one word, so a line break never separates them; for
            // example B becomes 127 followed by B.
            if (std::string("BEHKLR").find(c) != std::string::npos) word += '\x7F';
            if (std::string("OQ").find(c) != std::string::npos) word += '\x80';
            if (std::string("VY").find(c) != std::string::npos) word += '\x81';
            if (c == 'S') word += '\x82';
            if (c == 'G') word += '\x83';
            if (c == 'U') word += '\x84';
            words.push_back(word + c);
        }
        add_range('a', 'z');
        // These three ranges together with the letters cover 32..126.
        add_range(' ', '@');
        add_range('[', '`');
        add_range('{', '~');
        return words;
    }
    if (font == 5) {
        // Each lead-in stroke stands before a letter the TEXT tool gives it to.
        words.emplace_back(
            "\x7F"
            "A");
        // A is shown only with its lead-in, since the range starts at B, while M, f and j also
        // appear alone in the ranges below.
        add_range('B', 'Z');
        words.emplace_back(
            "\x80"
            "M");
        words.emplace_back(
            "\x82"
            "f");
        words.emplace_back(
            "\x84"
            "j");
        add_range('a', 'z');
        add_range(' ', '@');
        add_range('[', '`');
        add_range('{', '~');
        return words;
    }
    // Font 1 shows the special glyphs 127-132 as plain characters; fonts 2 and 3 stop at 126.
    add_range(' ', font == 1 ? 132 : 126);
    return words;
}

std::string font_specimen(const FontDesign& font) {
    const int height_px = font_metrics(font.number).height_px;
    // The large fonts leave rows of their cells empty, so their lines may overlap a little.
    const int line_step = font.number == 4 ? 27 : font.number == 5 ? 30 : height_px + 3;
    std::vector<SampleObject> objects;
    int y = 2;
    int colour = 3;
    for (const std::string& line : fitted_lines(font, specimen_words(font.number))) {
        objects.push_back(text_object(font, line, 4, y, colour));
        // Lines alternate between colours 3 and 2.
        colour = colour == 3 ? 2 : 3;
        y += line_step;
    }
    // After the loop y is one step past the last line, so y - line_step + height_px is the bottom
    // of the last line.
    if (y - line_step + height_px > 200) throw std::runtime_error("font specimen taller than the screen");
    return graph_file_bytes(objects);
}

// All symbols of a group packed in rows, at twice their size when they fit
// so, else at their stored size.
std::vector<SampleObject> gallery_at(const SymbolGroupSource& group, int scale) {
    constexpr int gap_px = 4;
    // The scale counts in quarters: scale 8 draws at twice the stored size, scale 4 at the stored
    // size; a box 20 wide at scale 8 takes 41 pixels.
    const int size = scale / 4;
    std::vector<SampleObject> objects;
    int x = 2;
    int y = 2;
    int row_height = 0;
    for (std::size_t k = 0; k < group.symbols.size(); ++k) {
        const SymbolSource& s = group.symbols[k];
        const Bounds box = bounds_of(s.outline);
        const int w = box.max_x * size + 1;
        const int h = box.max_y * size + 1;
        // Wraps to a new row when the symbol would pass the right limit; rows are as tall as their
        // tallest symbol plus the gap.
        if (x + w > screen_right) {
            x = 2;
            y += row_height + gap_px;
            row_height = 0;
        }
        // An empty vector means the group did not fit; an empty group also gives one, so
        // group_gallery throws for it too.
        if (y + h > screen_bottom) return {};
        SampleObject o;
        // The kind is the group's digit, '1' to '6'.
        o.kind = static_cast<char>('0' + group.group);
        o.x = x;
        o.y = y;
        // Colours cycle 1, 2, 3 over the symbols.
        o.colour = 1 + static_cast<int>(k % 3);
        o.scale = scale;
        o.width = box.max_x;
        o.height = box.max_y;
        o.symbol_name = s.name;
        // Counted by encoding the outline again, the same way symbol_records does when the library
        // file is built.
        o.symbol_strings = static_cast<int>(symbol_records(s).size());
        objects.push_back(o);
        x += w + gap_px;
        row_height = std::max(row_height, h);
    }
    return objects;
}

std::string group_gallery(const SymbolGroupSource& group) {
    auto objects = gallery_at(group, 8);
    if (objects.empty()) objects = gallery_at(group, 4);
    if (objects.empty()) throw std::runtime_error("a group gallery does not fit the screen");
    return graph_file_bytes(objects);
}

const SymbolSource& symbol(const std::vector<SymbolGroupSource>& groups, int group, const std::string& name) {
    // Indexes the groups by number, which holds because library_file_bytes requires groups 1, 2, 3
    // in order; a missing group makes at() throw std::out_of_range.
    for (const SymbolSource& s : groups.at(static_cast<std::size_t>(group - 1)).symbols) {
        if (s.name == name) return s;
    }
    throw std::runtime_error("a drawing uses a missing symbol " + name);
}

SampleObject placed_symbol(const std::vector<SymbolGroupSource>& groups, int group, const std::string& name,
                           int x, int y, int colour, int scale) {
    const SymbolSource& source = symbol(groups, group, name);
    const Bounds box = bounds_of(source.outline);
    SampleObject o;
    o.symbol_strings = static_cast<int>(symbol_records(source).size());
    o.kind = static_cast<char>('0' + group);
    o.x = x;
    o.y = y;
    o.colour = colour;
    o.scale = scale;
    o.width = box.max_x;
    o.height = box.max_y;
    o.symbol_name = name;
    return o;
}

// A drawing object whose origin is the top-left corner of the outline's box;
// (x, y) places the outline's (0, 0).
SampleObject drawing(const Outline& outline, int x, int y, int colour) {
    const Bounds box = bounds_of(outline);
    SampleObject o;
    o.kind = 'D';
    // The origin moves to the box's corner and the outline is shifted to match: the hill line
    // spans y 0..10, so the object sits at (0, 142), 319 wide and 10 high.
    o.x = x + box.min_x;
    o.y = y + box.min_y;
    o.colour = colour;
    o.width = box.max_x - box.min_x;
    o.height = box.max_y - box.min_y;
    o.outline =
        split_shape(encode_outline(shifted(outline, -box.min_x, -box.min_y), {0, 0}), library_record_size);
    return o;
}

// Ellipses carry no strings; the box is stored exactly as given.
SampleObject ellipse(int x, int y, int w, int h, int colour) {
    SampleObject o;
    o.kind = 'E';
    o.x = x;
    o.y = y;
    o.colour = colour;
    o.width = w;
    o.height = h;
    return o;
}

// A country scene: hills, a house with a painted roof, a tree, the sun and animals.
std::string farm_drawing(const std::array<FontDesign, 5>& fonts,
                         const std::vector<SymbolGroupSource>& groups) {
    std::vector<SampleObject> objects;
    objects.push_back(
        drawing({{{0, 10}, {40, 4}, {90, 0}, {140, 6}, {200, 2}, {260, 8}, {319, 4}}}, 0, 142, 1));
    SampleObject sun = ellipse(262, 10, 36, 30, 2);
    // Paint point (18, 15) is the middle of the 36 by 30 box.
    sun.paint.push_back({2, 18, 15});
    objects.push_back(sun);
    SampleObject house = drawing({{{0, 30}, {30, 0}, {60, 30}, {0, 30}, {0, 70}, {60, 70}, {60, 30}},
                                  {{22, 70}, {22, 48}, {38, 48}, {38, 70}},
                                  {{8, 38}, {18, 38}, {18, 46}, {8, 46}, {8, 38}},
                                  {{42, 38}, {52, 38}, {52, 46}, {42, 46}, {42, 38}}},
                                 40, 72, 3);
    // Offset (30, 15) lies inside the roof triangle, whose apex is at (30, 0).
    house.paint.push_back({1, 30, 15});
    objects.push_back(house);
    objects.push_back(placed_symbol(groups, 5, "TREE", 124, 86, 1, 8));
    objects.push_back(placed_symbol(groups, 3, "COW", 200, 112, 3, 8));
    objects.push_back(placed_symbol(groups, 3, "BIRD", 160, 20, 3, 8));
    // The title starts with glyph 127, the lead-in the specimen puts before A.
    objects.push_back(text_object(fonts[4],
                                  "\x7F"
                                  "At the farm",
                                  8, 160, 2));
    return graph_file_bytes(objects);
}

// An arrow down from (x, y) to (x, y + length).
SampleObject arrow_down(int x, int y, int length) {
    // Points are absolute, so the offset is 0; arrow_down(160, 51, 8) becomes an object at (157,
    // 51), 6 wide and 8 high.
    return drawing(
        {{{x, y}, {x, y + length}}, {{x - 3, y + length - 3}, {x, y + length}, {x + 3, y + length - 3}}}, 0,
        0, 3);
}

// A small flowchart: start, a step, a decision, a loop back and the end.
std::string flowchart_drawing(const std::array<FontDesign, 5>& fonts,
                              const std::vector<SymbolGroupSource>& groups) {
    const FontDesign& small = fonts[0];
    auto label = [&](const std::string& text, int centre_x, int y) {
        // Centred by half the text's width, rounded down.
        return text_object(small, text, centre_x - text_width_px(small, text) / 2, y, 3);
    };
    std::vector<SampleObject> objects;
    objects.push_back(text_object(fonts[2], "Making tea", 120, 2, 2));
    objects.push_back(placed_symbol(groups, 6, "TERMINAL", 120, 26, 1, 8));
    objects.push_back(label("START", 160, 34));
    objects.push_back(arrow_down(160, 51, 8));
    objects.push_back(placed_symbol(groups, 6, "PROCESS", 114, 60, 2, 8));
    objects.push_back(label("BOIL WATER", 160, 72));
    objects.push_back(arrow_down(160, 93, 8));
    objects.push_back(placed_symbol(groups, 6, "DECISION", 120, 102, 1, 8));
    objects.push_back(label("HOT?", 160, 118));
    // The NO branch leaves the decision at y 122, goes right to x 230, up to y 76 and back left,
    // with a head pointing at (207, 76).
    objects.push_back(drawing(
        {{{200, 122}, {230, 122}, {230, 76}, {207, 76}}, {{211, 73}, {207, 76}, {211, 79}}}, 0, 0, 3));
    objects.push_back(label("NO", 216, 112));
    objects.push_back(arrow_down(160, 143, 8));
    objects.push_back(label("YES", 176, 144));
    objects.push_back(placed_symbol(groups, 6, "TERMINAL", 120, 152, 1, 8));
    objects.push_back(label("POUR", 160, 160));
    return graph_file_bytes(objects);
}

// A page of music and mathematics from group 1.
std::string notes_drawing(const std::array<FontDesign, 5>& fonts,
                          const std::vector<SymbolGroupSource>& groups) {
    constexpr int staff_top = 30;
    constexpr int line_gap = 8;
    std::vector<SampleObject> objects;
    Outline staff;
    for (int line = 0; line < 5; ++line)
        staff.push_back({{0, line * line_gap}, {300, line * line_gap}});
    objects.push_back(drawing(staff, 10, staff_top, 1));
    // The clef is placed at its stored size, while the notes are doubled.
    objects.push_back(placed_symbol(groups, 1, "TREBLE", 14, staff_top - 6, 3, 4));
    struct Note {
        const char* name;
        int head_from_top;  // where the (first) head's centre is in the stored outline
        int head_y;         // where it sits on the staff
    };
    const Note notes[] = {{"QUARTER", 17, staff_top + 32}, {"QUAVER", 17, staff_top + 24},
                          {"HALF", 17, staff_top + 16},    {"QUARTER", 17, staff_top + 20},
                          {"WHOLE", 3, staff_top + 12},    {"BEAMED", 17, staff_top + 28}};
    for (int i = 0; i < 6; ++i) {
        const Note& n = notes[i];
        objects.push_back(
            placed_symbol(groups, 1, n.name, 60 + i * 40, n.head_y - 2 * n.head_from_top, 3, 8));
    }
    objects.push_back(text_object(fonts[2], "Sums and signs", 90, 84, 2));
    const char* signs[] = {"SIGMA", "INTEGRAL", "INFINITY", "SQRT", "PI", "PARTIAL"};
    for (int i = 0; i < 6; ++i)
        objects.push_back(placed_symbol(groups, 1, signs[i], 20 + i * 50, 120, 1 + i % 3, 8));
    return graph_file_bytes(objects);
}

}  // namespace

std::vector<NamedFile> sample_files(const std::array<FontDesign, 5>& fonts,
                                    const std::vector<SymbolGroupSource>& groups) {
    std::vector<NamedFile> files;
    std::string list;
    // The file gets the .GRF extension, but its line in the list has only the bare name.
    auto add = [&](const std::string& name, std::string bytes) {
        files.push_back({name + ".GRF", std::move(bytes)});
        list += name + "\r\n";
    };
    // The order here is the order of DEMO.GFL: font specimens, group galleries, then the three
    // drawings.
    for (const FontDesign& font : fonts)
        add("FONT" + std::to_string(font.number), font_specimen(font));
    for (const SymbolGroupSource& group : groups)
        add("GROUP" + std::to_string(group.group), group_gallery(group));
    add("FARM", farm_drawing(fonts, groups));
    add("FLOWCHRT", flowchart_drawing(fonts, groups));
    add("NOTES", notes_drawing(fonts, groups));
    // The list ends with byte 26, the same end-of-file byte graph_file_bytes puts after its
    // records.
    files.push_back({"DEMO.GFL", list + static_cast<char>(26)});
    return files;
}

}  // namespace dova::diskette
