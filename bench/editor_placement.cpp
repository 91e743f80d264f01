// Timings of what the user waits for while placing an object: one arrow step
// with a whole-screen object image (erase and draw again by exclusive-or),
// and the placement step's redraw after a change (clear the screen, draw the
// object alone, capture it, put the picture back from the snapshot).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "edit/placement_step.h"
#include "editor/arrow.h"
#include "platform/absent_devices.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "shell/machine.h"

namespace {

using namespace dova;

// A keyboard that always has one more key waiting: the arrow loop draws its
// image once and hands the key back.
class OneKeyAtATime : public AbsentKeyboard {
public:
    std::optional<Key> read_key() override { return Key::character('X'); }
};

struct Rig {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "dova-bench-placement";
    ProgramState state;
    Adapter adapter;
    NoDisplayEvents events;
    Display display{adapter, events};
    OneKeyAtATime input;
    DosFiles files{root};
    AbsentPrinter printer;
    AbsentSerialPort serial;
    Machine machine{state, display, input, files, printer, serial};

    // The worked example's figure at scale 36, 270 x 180 pixels, with a fill:
    // nearly the whole screen.
    Rig() {
        display.select_graphics_screen();
        CurrentObject& object = state.current_object;
        object.kind = "D";
        object.width = 30;
        object.height = 20;
        object.scale_field = 36;
        object.string_count = 1;
        object.strings[1] = "BD10R20F10U20M-30,10";
        object.paint_point_count = 1;
        state.point_list.pen[101] = 2;
        state.point_list.x[101] = 20;
        state.point_list.y[101] = 10;
        state.chosen_point = {10, 10};
        state.arrow_limits = {319 - 270, 199 - 180};
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; x += 3)
                display.plot(x, y, 1);
        state.screen_snapshot = display.save_rectangle(0, 0, 319, 199);
        state.object_count = 1;
    }
};

void arrow_step_whole_screen_image(benchmark::State& bench) {
    Rig rig;
    rig.state.moving_image = rig.display.save_rectangle(0, 0, 319, 199);
    rig.state.arrow_orientation = 0;
    rig.state.arrow_limits = {0, 0};
    rig.state.arrow_position = {0, 0};
    rig.state.chosen_point = {0, 0};
    rig.state.arrow_drawn_flag = 1;
    for (auto _ : bench) {
        arrow_loop(rig.machine);
        benchmark::DoNotOptimize(rig.adapter.colour.memory.data());
    }
}
BENCHMARK(arrow_step_whole_screen_image)->Unit(benchmark::kMicrosecond);

void placement_redraw(benchmark::State& bench) {
    Rig rig;
    for (auto _ : bench) {
        redraw_and_capture(rig.machine);
        benchmark::DoNotOptimize(rig.adapter.colour.memory.data());
    }
}
BENCHMARK(placement_redraw)->Unit(benchmark::kMicrosecond);

}  // namespace
