// Writing, reading and drawing a graph file of 1,000 mixed objects (outlines
// with paint fills, ellipses, texts, symbols) on the headless display.
// Reported as objects per second.
#include "graph/graph_file.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graph/current_object.h"
#include "graph/draw_object.h"
#include "platform/absent_devices.h"
#include "platform/adapter.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "shell/machine.h"
#include "tools/font.h"

namespace {

using namespace dova;

constexpr int object_total = 1000;

void put_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Drive A: a library with one symbol "STAR      " in group 1 and font 1.
std::filesystem::path make_root() {
    auto root = std::filesystem::temp_directory_path() / ("dova-bench-graph-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "A");
    std::filesystem::create_directories(root / "B");
    std::string index(record_size, ' ');
    index.replace(0, 10, "STAR      ");
    const int words[][2] = {{10, 2}, {12, 20}, {14, 20}, {16 + 10, 3}};
    for (const auto& [offset, value] : words) {
        index[static_cast<std::size_t>(offset)] = static_cast<char>(value);
        index[static_cast<std::size_t>(offset + 1)] = 0;
    }
    std::string outline = "BM+10,0F10G10H10E10BD10R20";
    outline.resize(record_size, ' ');
    put_file(root / "A" / "DOVA.SYM", std::string(record_size, '\0') + index + outline);
    std::string font;
    for (int glyph = 0; glyph < 101; ++glyph)
        font += glyph == 0 ? "\"BR8\"\r\n" : "\"U6R6D6BR2\"\r\n";
    put_file(root / "A" / "DOVA.FT1", font + end_of_file_byte);
    return root;
}

struct Rig {
    std::filesystem::path root = make_root();
    ProgramState state;
    Adapter adapter;
    NoDisplayEvents events;
    Display display{adapter, events};
    AbsentKeyboard input;
    DosFiles files{root};
    AbsentPrinter printer;
    AbsentSerialPort serial;
    Machine machine{state, display, input, files, printer, serial};

    Rig() {
        state.data_drive = "B:";
        state.group_table = {1, 2, 0, 0, 0, 0, 0};
        display.select_graphics_screen();
    }
    ~Rig() {
        files.close_all();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

// Object i of the file: a mix of the four kinds spread over the screen.
void make_object(ProgramState& state, int i) {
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

// The TEXT tool has font 1 loaded when it writes, so the file carries it.
void write_file(Rig& rig) {
    load_font(rig.state.loaded_font, rig.files, 1);
    rig.state.object_count = 0;
    for (int i = 0; i < object_total; ++i) {
        make_object(rig.state, i);
        write_object(rig.machine);
    }
    rig.files.close(working_file_number);
}

void BM_WriteGraphFile(benchmark::State& bench) {
    Rig rig;
    for (auto _ : bench)
        write_file(rig);
    bench.SetItemsProcessed(bench.iterations() * object_total);
}
BENCHMARK(BM_WriteGraphFile)->Unit(benchmark::kMillisecond);

// Reads the whole file, and draws each object when asked to.
int read_file(Rig& rig, bool draw) {
    rig.files.open(input_file_number, "B:DOVAT.GRF", FileMode::input);
    int objects = 0;
    while (!rig.files.at_end(input_file_number)) {
        read_object(rig.machine);
        if (rig.state.esc_flag != 0) break;
        if (draw) draw_object(rig.machine);
        ++objects;
    }
    rig.files.close(input_file_number);
    return objects;
}

void BM_ReadGraphFile(benchmark::State& bench) {
    Rig rig;
    write_file(rig);
    for (auto _ : bench) {
        if (read_file(rig, false) != object_total) bench.SkipWithError("file not read whole");
    }
    bench.SetItemsProcessed(bench.iterations() * object_total);
}
BENCHMARK(BM_ReadGraphFile)->Unit(benchmark::kMillisecond);

void BM_ReadAndDrawGraphFile(benchmark::State& bench) {
    Rig rig;
    write_file(rig);
    for (auto _ : bench) {
        rig.display.clear_screen();
        if (read_file(rig, true) != object_total) bench.SkipWithError("file not read whole");
    }
    bench.SetItemsProcessed(bench.iterations() * object_total);
}
BENCHMARK(BM_ReadAndDrawGraphFile)->Unit(benchmark::kMillisecond);

// Drawing alone: the objects are read once and kept, then drawn again and again.
void BM_DrawGraphFile(benchmark::State& bench) {
    Rig rig;
    write_file(rig);
    std::vector<ProgramState> objects;
    rig.files.open(input_file_number, "B:DOVAT.GRF", FileMode::input);
    while (!rig.files.at_end(input_file_number)) {
        read_object(rig.machine);
        objects.push_back(rig.state);
    }
    rig.files.close(input_file_number);
    for (auto _ : bench) {
        rig.display.clear_screen();
        for (const ProgramState& object : objects) {
            rig.state.current_object = object.current_object;
            rig.state.point_list = object.point_list;
            rig.state.chosen_point = object.chosen_point;
            rig.state.current_colour = object.current_colour;
            rig.state.background_colour = object.background_colour;
            rig.state.palette = object.palette;
            draw_object(rig.machine);
        }
    }
    bench.SetItemsProcessed(bench.iterations() * object_total);
}
BENCHMARK(BM_DrawGraphFile)->Unit(benchmark::kMillisecond);

}  // namespace
