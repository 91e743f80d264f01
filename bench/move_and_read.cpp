// The two editor functions that put a whole drawing of 1,000 objects into the
// working file at once, each syncing it once: EDIT's move of one object (the
// file renamed, every other object read, drawn and written, the moved one
// read again and shown in the placement step) and an F4 batch of 1,000
// objects (999 read, drawn and written, the last shown in the placement
// step). Each is timed up to the placement step's first look at the keyboard,
// on the real disk of the temporary folder, so the sync is part of the figure.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include "edit/move_object.h"
#include "graph/graph_file.h"
#include "graph/read_objects.h"
#include "platform/absent_devices.h"
#include "platform/adapter.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "shell/machine.h"

namespace {

using namespace dova;

constexpr int object_total = 1000;
constexpr Point last_object_point{20, 180};

// Object i: a box outline with two paint fills or a painted ellipse, spread
// over the upper part of the screen; the last one, an ellipse alone near the
// bottom, is the one a move points at, so the move reads the whole file twice.
std::string record(int i) {
    if (i == object_total - 1) return "\"E\",0,10,170,3,4,0,0,30,18,0,1,0,0,0\r\n";
    const std::string origin = std::to_string((i * 37) % 280) + "," + std::to_string((i * 53) % 120);
    const std::string colour = std::to_string(1 + i % 3);
    if (i % 2 == 0) {
        return "\"D\",2," + origin + "," + colour + ",4,0,0,24,24,1,1,0,0,0\r\n" +
               std::to_string((i + 1) % 4) + ",12,2\r\n" + std::to_string((i + 2) % 4) +
               ",12,12\r\n\"\"\r\n\"R24D24L24U24BF4R16D16L16U16\"\r\n";
    }
    return "\"E\",1," + origin + "," + colour + ",4,0,0,30,18,0,1,0,0,0\r\n" + std::to_string((i + 1) % 4) +
           ",15,9\r\n";
}

// Keys typed ahead; asking for one more ends the run, as a used-up key script does.
class TypedAhead : public AbsentKeyboard {
public:
    std::deque<Key> keys;
    std::optional<Key> read_key() override {
        if (keys.empty()) return AbsentKeyboard::read_key();
        const Key key = keys.front();
        keys.pop_front();
        return key;
    }
};

struct Rig {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("dova-bench-move-" + std::to_string(getpid()));
    ProgramState state;
    Adapter adapter;
    NoDisplayEvents events;
    Display display{adapter, events};
    TypedAhead input;
    DosFiles files{make_drives(root)};
    AbsentPrinter printer;
    AbsentSerialPort serial;
    Machine machine{state, display, input, files, printer, serial};
    std::string drawing;

    Rig() {
        state.data_drive = "B:";
        state.main_option = 1;
        state.background_colour = 1;
        state.palette = 0;
        state.applied_background_colour = 1;
        state.applied_palette = 0;
        for (int i = 0; i < object_total; ++i)
            drawing += record(i);
        drawing += end_of_file_byte;
    }
    ~Rig() {
        files.close_all();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    static std::filesystem::path make_drives(const std::filesystem::path& path) {
        std::filesystem::create_directories(path / "A");
        std::filesystem::create_directories(path / "B");
        return path;
    }
    void put(const char* name, const std::string& bytes) const {
        std::ofstream(root / "B" / name, std::ios::binary) << bytes;
    }
    void reset_drive() {
        files.close_all();
        for (const char* name : {"DOVAT.GRF", "DOVAX.GRF", "IN.GRF"})
            std::filesystem::remove(root / "B" / name);
    }
    // Runs until the placement step asks for a key; false if it never did.
    bool reaches_placement(void (*run)(Machine&)) {
        try {
            run(machine);
        } catch (const ProgramEnd&) {
            return true;
        }
        return false;
    }
};

void BM_MoveOneObjectOf1000(benchmark::State& bench) {
    Rig rig;
    for (auto _ : bench) {
        bench.PauseTiming();
        rig.reset_drive();
        rig.put(working_file_name, rig.drawing);
        rig.state.object_count = object_total;
        rig.state.current_tool = tool::edit;
        rig.state.screen_state = 2;
        rig.display.select_graphics_screen();
        bench.ResumeTiming();
        const bool placed =
            rig.reaches_placement([](Machine& machine) { move_object(machine, last_object_point); });
        bench.PauseTiming();
        if (!placed || rig.state.object_count != object_total - 1) bench.SkipWithError("the move went wrong");
        bench.ResumeTiming();
    }
    bench.SetItemsProcessed(bench.iterations() * object_total);
}
BENCHMARK(BM_MoveOneObjectOf1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadBatchOf1000(benchmark::State& bench) {
    Rig rig;
    for (auto _ : bench) {
        bench.PauseTiming();
        rig.reset_drive();
        rig.put("IN.GRF", rig.drawing);
        rig.state.object_count = 0;
        rig.state.screen_state = 1;
        rig.display.select_text_screen(80);
        for (char c : std::string("IN\r1E3\r"))
            rig.input.keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
        bench.ResumeTiming();
        const bool placed = rig.reaches_placement(read_objects_from_file);
        bench.PauseTiming();
        if (!placed || rig.state.object_count != object_total - 1)
            bench.SkipWithError("the batch went wrong");
        bench.ResumeTiming();
    }
    bench.SetItemsProcessed(bench.iterations() * object_total);
}
BENCHMARK(BM_ReadBatchOf1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
