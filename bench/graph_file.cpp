// Writing, reading and drawing a graph file of 1,000 mixed objects (outlines
// with paint fills, ellipses, texts, symbols) on the headless display.
// Reported as objects per second.
#include "graph/graph_file.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/thousand_objects.h"
#include "graph/draw_object.h"
#include "platform/absent_devices.h"
#include "platform/adapter.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "shell/machine.h"

namespace {

using namespace dova;

using bench_drawing::object_total;

// Each benchmark builds its own Rig. Machine is built from references to the members declared
// above it, so those members must stay declared before it. The files sit on the root that
// make_root prepares, with drives A and B.
struct Rig {
    std::filesystem::path root = bench_drawing::make_root("graph");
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
        // Matches the configuration record that make_root writes: one group, whose index is in
        // record 2.
        state.group_table = {1, 2, 0, 0, 0, 0, 0};
        // The screen is chosen once here. Clearing it later does not change the mode.
        display.select_graphics_screen();
    }
    ~Rig() {
        // Open files are closed before the root is removed, so no handle is left on a deleted
        // file.
        files.close_all();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

void write_file(Rig& rig) {
    bench_drawing::write_drawing(rig.machine);
}

void BM_WriteGraphFile(benchmark::State& bench) {
    Rig rig;
    // Each pass writes B:DOVAT.GRF again. write_drawing closes the working file at the end of the
    // pass.
    for (auto _ : bench)
        write_file(rig);
    bench.SetItemsProcessed(bench.iterations() * object_total);
}
BENCHMARK(BM_WriteGraphFile)->Unit(benchmark::kMillisecond);

// Reads the whole file, and draws each object when asked to.
int read_file(Rig& rig, bool draw) {
    // The file is reopened on every call, so each pass reads from the first object.
    rig.files.open(input_file_number, "B:DOVAT.GRF", FileMode::input);
    int objects = 0;
    while (!rig.files.at_end(input_file_number)) {
        read_object(rig.machine);
        // A set esc_flag ends the read early. The count then falls short of object_total, and the
        // caller skips with an error.
        if (rig.state.esc_flag != 0) break;
        if (draw) draw_object(rig.machine);
        ++objects;
    }
    rig.files.close(input_file_number);
    return objects;
}

void BM_ReadGraphFile(benchmark::State& bench) {
    Rig rig;
    // The file is written once, before timing starts, so only reading is timed.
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
        // Clearing first means every pass draws the same 1,000 objects onto a blank screen.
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
        // The whole state is copied after each read, but the timed loop uses only six of its
        // fields.
        objects.push_back(rig.state);
    }
    rig.files.close(input_file_number);
    for (auto _ : bench) {
        rig.display.clear_screen();
        for (const ProgramState& object : objects) {
            // Only these six fields are restored per object. Any other state that draw_object
            // changes carries over to the next object.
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
