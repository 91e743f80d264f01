// The benchmark drawing: a graph file of 1,000 mixed objects (filled boxes,
// filled ellipses, texts, symbols) spread over the screen, on a drive root of
// its own whose drive A holds a small library (one symbol "STAR" in group 1,
// font 1) with drive B as the data drive. Shared by the graph file benchmarks
// and the whole-process conversions.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "graph/current_object.h"
#include "graph/graph_file.h"
#include "platform/dos_files.h"
#include "shell/machine.h"
#include "tools/font.h"

namespace dova::bench_drawing {

inline constexpr int object_total = 1000;

inline void put_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Drive A: the configuration record (group 1 in record 2, data drive B), the
// index of group 1 with the symbol "STAR      ", its outline, and font 1.
inline std::filesystem::path make_root(const std::string& purpose) {
    auto root =
        std::filesystem::temp_directory_path() / ("dova-bench-" + purpose + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "A");
    std::filesystem::create_directories(root / "B");
    std::string configuration(record_size, '\0');
    configuration[0] = 1;  // one group,
    configuration[2] = 2;  // its index in record 2
    configuration[80] = 'B';
    std::string index(record_size, ' ');
    index.replace(0, 10, "STAR      ");
    const int words[][2] = {{10, 2}, {12, 20}, {14, 20}, {16 + 10, 3}};
    for (const auto& [offset, value] : words) {
        index[static_cast<std::size_t>(offset)] = static_cast<char>(value);
        index[static_cast<std::size_t>(offset + 1)] = 0;
    }
    std::string outline = "BM+10,0F10G10H10E10BD10R20";
    outline.resize(record_size, ' ');
    put_file(root / "A" / "DOVA.SYM", configuration + index + outline);
    std::string font;
    for (int glyph = 0; glyph < 101; ++glyph)
        font += glyph == 0 ? "\"BR8\"\r\n" : "\"U6R6D6BR2\"\r\n";
    put_file(root / "A" / "DOVA.FT1", font + end_of_file_byte);
    return root;
}

// Object i of the file: a mix of the four kinds spread over the screen.
inline void make_object(ProgramState& state, int i) {
    CurrentObject& object = state.current_object;
    object = {};
    state.chosen_point = {(i * 37) % 280, (i * 53) % 170};
    state.current_colour = 1 + i % 3;
    state.background_colour = i % 2;
    state.palette = 0;
    object.scale_field = 4;
    switch (i % 4) {
        case 0:  // a filled box
            object.kind = "D";
            object.width = object.height = 24;
            object.string_count = 1;
            object.strings[1] = "R24D24L24U24BF4R16D16L16U16";
            object.paint_point_count = 2;
            set_paint_point(state.point_list, 1, {(i + 1) % 4, 12, 2});
            set_paint_point(state.point_list, 2, {(i + 2) % 4, 12, 12});
            break;
        case 1:  // a filled ellipse
            object.kind = "E";
            object.width = 30;
            object.height = 18;
            object.paint_point_count = 1;
            set_paint_point(state.point_list, 1, {(i + 1) % 4, 15, 9});
            break;
        case 2:
            object.kind = "W";
            object.font_number = 1;
            object.width = 80;
            object.height = 9;
            object.strings[0] = "Graph \"file\" 1";
            break;
        default:
            object.kind = "1";
            object.scale_field = 8;
            object.width = object.height = 20;
            object.string_count = 1;
            object.strings[0] = i % 8 == 3 ? "BR 20" : "";
            object.symbol_name = "STAR      ";
            break;
    }
}

// Writes the 1,000 objects to B:DOVAT.GRF as the editor writes them (the TEXT
// tool has font 1 loaded when it writes, so the file carries it).
inline void write_drawing(Machine& machine) {
    ProgramState& state = machine.state;
    state.data_drive = "B:";
    load_font(state.loaded_font, machine.files, 1);
    state.object_count = 0;
    for (int i = 0; i < object_total; ++i) {
        make_object(state, i);
        write_object(machine);
    }
    machine.files.close(working_file_number);
}

}  // namespace dova::bench_drawing
