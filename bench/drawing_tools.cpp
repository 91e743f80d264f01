// Timings of the drawing tools: generating and converting the largest curves
// the GEOM dialogue accepts (400 steps, 401 points), and the placement step's
// redraw of the library symbol that covers most of the screen at the largest
// scale U can reach from the symbol's starting scale 8.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "disk/bundled_diskette.h"
#include "edit/placement_step.h"
#include "graph/current_object.h"
#include "platform/absent_devices.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "shell/configuration_record.h"
#include "shell/machine.h"
#include "tools/geom_curves.h"
#include "tools/library_file.h"
#include "tools/point_list.h"

namespace {

using namespace dova;

// The largest value of every prompt of each pattern, at 400 points.
CurveValues largest_curve(Pattern pattern) {
    // The fourth value is 400 in every case; involute and sinusoid take their last value from
    // curve_cycles given 999999, while the others use 1 or 999999 directly.
    switch (pattern) {
        case Pattern::polygon:
            return {pattern, 99, 0, 400, 1};
        case Pattern::involute:
            return {pattern, 15, 0, 400, curve_cycles(pattern, 15, 0, 999999)};
        case Pattern::hypocycloid:
            return {pattern, 99, 99, 400, 999999};
        case Pattern::epicycloid:
            return {pattern, 90, 4, 400, 999999};
        case Pattern::rose:
            return {pattern, 99, 99, 400, 999999};
        case Pattern::sinusoid:
            return {pattern, 99, 319, 400, curve_cycles(pattern, 99, 319, 999999)};
    }
    // Reached only for a value outside the six patterns, giving a default CurveValues.
    return {};
}

void generate_and_convert_curve(benchmark::State& bench) {
    const CurveValues values = largest_curve(static_cast<Pattern>(bench.range(0)));
    PointList points;
    // points is reused, so each pass generates into the same list; strings keeps the last count
    // for the counter.
    std::size_t strings = 0;
    for (auto _ : bench) {
        generate_curve(values, points);
        strings = convert_point_list(points).strings.size();
        benchmark::DoNotOptimize(strings);
    }
    bench.counters["strings"] = static_cast<double>(strings);
}
// Values 1 to pattern_count are each cast to a Pattern in largest_curve, so one case runs per
// pattern.
BENCHMARK(generate_and_convert_curve)->DenseRange(1, pattern_count)->Unit(benchmark::kMicrosecond);

struct Rig {
    // A fixed folder under the temporary folder, made in the constructor and removed with all its
    // contents by the destructor.
    std::filesystem::path root = std::filesystem::temp_directory_path() / "dova-bench-tools";
    ProgramState state;
    Adapter adapter;
    NoDisplayEvents events;
    Display display{adapter, events};
    AbsentKeyboard input;
    // files and machine are optional so they can be built in the constructor body, after drive A
    // exists with the library file in it.
    std::optional<DosFiles> files;
    AbsentPrinter printer;
    AbsentSerialPort serial;
    std::optional<Machine> machine;

    Rig() {
        std::filesystem::create_directories(root / "A");
        for (const BundledFile& file : bundled_diskette()) {
            // Only the library file is copied out of the bundled diskette.
            if (file.name != library_file_name) continue;
            std::ofstream(root / "A" / std::string(file.name), std::ios::binary)
                .write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        }
        files.emplace(root);
        machine.emplace(Machine{state, display, input, *files, printer, serial});
        read_configuration(*machine);
        display.select_graphics_screen();
    }
    ~Rig() { std::filesystem::remove_all(root); }
};

// The scale U reaches from 8 in steps of 4 without passing the largest scale.
int reachable_scale(const CurrentObject& object) {
    const int largest = largest_scale(object);
    // For example, a largest scale of 21 gives 8 + 13 / 4 * 4 = 20, and anything below 8 still
    // gives 8.
    return largest < 8 ? 8 : 8 + (largest - 8) / 4 * 4;
}

// Makes the current object the symbol of the library that is largest on the
// screen at its reachable scale.
void largest_symbol(Rig& rig) {
    ProgramState& state = rig.state;
    CurrentObject& object = state.current_object;
    // Starting at -1 lets the first symbol win even at zero area.
    long best_area = -1;
    open_library(*rig.files);
    for (int group = 1; group <= library_group_count; ++group) {
        load_group_index(*rig.files, state.group_table, group, state.group_index);
        for (int k = 0; k < state.group_index.symbol_count; ++k) {
            CurrentObject candidate;
            candidate.width = state.group_index.widths[static_cast<std::size_t>(k)];
            candidate.height = state.group_index.heights[static_cast<std::size_t>(k)];
            // Screen area grows with the square of the size factor, so width * height * factor *
            // factor ranks symbols by the pixels they cover.
            const int factor = size_factor(reachable_scale(candidate));
            const long area = static_cast<long>(candidate.width) * candidate.height * factor * factor;
            // Ties keep the earlier symbol; a symbol is read from the library only when strictly
            // larger.
            if (area <= best_area) continue;
            best_area = area;
            const SymbolOutline outline = read_symbol(*rig.files, state.group_index, k);
            object.kind = std::to_string(group);
            object.width = outline.width;
            object.height = outline.height;
            object.string_count = static_cast<int>(outline.strings.size());
            // The object's strings start at index 1, so outline string i goes to strings[i + 1].
            for (std::size_t i = 0; i < outline.strings.size(); ++i)
                object.strings[i + 1] = outline.strings[i];
            object.scale_field = reachable_scale(candidate);
        }
    }
    close_library(*rig.files);
}

void symbol_placement_redraw(benchmark::State& bench) {
    Rig rig;
    largest_symbol(rig);
    ProgramState& state = rig.state;
    const CurrentObject& object = state.current_object;
    const int factor = size_factor(object.scale_field);
    // The limits leave room for the scaled symbol; for example, width 30 at factor 9 leaves an x
    // limit of 319 - 270 = 49.
    state.arrow_limits = {319 - object.width * factor, 199 - object.height * factor};
    state.chosen_point = {0, 0};
    // The snapshot is taken before the symbol is drawn and is put back by every redraw.
    state.screen_snapshot = rig.display.save_rectangle(0, 0, 319, 199);
    state.object_count = 1;
    for (auto _ : bench) {
        redraw_and_capture(*rig.machine);
        benchmark::DoNotOptimize(rig.adapter.colour.memory.data());
    }
    // The counters report the pixel size and scale that were actually timed.
    bench.counters["width_px"] = object.width * factor;
    bench.counters["height_px"] = object.height * factor;
    bench.counters["scale"] = object.scale_field;
}
BENCHMARK(symbol_placement_redraw)->Unit(benchmark::kMicrosecond);

}  // namespace
