// Recovery of an interrupted editing run: 1,000 objects read from the
// recovery file, drawn and written to a new working file, which is synced
// once before the recovery file is deleted. On the real disk of the temporary
// folder, so the sync is part of the figure.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "editor/recovery.h"
#include "graph/draw_object.h"
#include "graph/graph_file.h"
#include "platform/absent_devices.h"
#include "platform/adapter.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "shell/machine.h"

namespace {

using namespace dova;

constexpr int object_total = 1000;

// Object i: a box outline with two paint fills or a painted ellipse, spread
// over the screen.
std::string record(int i) {
    const std::string origin = std::to_string((i * 37) % 280) + "," + std::to_string((i * 53) % 170);
    const std::string colour = std::to_string(1 + i % 3);
    if (i % 2 == 0) {
        return "\"D\",2," + origin + "," + colour + ",4,0,0,24,24,1,1,0,0,0\r\n" +
               std::to_string((i + 1) % 4) + ",12,2\r\n" + std::to_string((i + 2) % 4) +
               ",12,12\r\n\"\"\r\n\"R24D24L24U24BF4R16D16L16U16\"\r\n";
    }
    return "\"E\",1," + origin + "," + colour + ",4,0,0,30,18,0,1,0,0,0\r\n" + std::to_string((i + 1) % 4) +
           ",15,9\r\n";
}

struct Rig {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("dova-bench-recovery-" + std::to_string(getpid()));
    ProgramState state;
    Adapter adapter;
    NoDisplayEvents events;
    Display display{adapter, events};
    AbsentKeyboard input;
    DosFiles files{make_drives(root)};
    AbsentPrinter printer;
    AbsentSerialPort serial;
    Machine machine{state, display, input, files, printer, serial};
    std::string recovery_file;

    Rig() {
        state.data_drive = "B:";
        state.main_option = 1;
        for (int i = 0; i < object_total; ++i)
            recovery_file += record(i);
        recovery_file += end_of_file_byte;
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
    // As the editor's start leaves it: the recovery file open as file 2.
    void prepare() {
        std::ofstream(root / "B" / recovery_file_name, std::ios::binary) << recovery_file;
        state.object_count = 0;
        files.open(input_file_number, "B:DOVAX.GRF", FileMode::input);
    }
};

void BM_RecoverWorkingFile(benchmark::State& bench) {
    Rig rig;
    for (auto _ : bench) {
        bench.PauseTiming();
        rig.prepare();
        bench.ResumeTiming();
        recover_objects(rig.machine);
        bench.PauseTiming();
        if (rig.state.object_count != object_total) bench.SkipWithError("not every object recovered");
        rig.files.close(working_file_number);
        bench.ResumeTiming();
    }
    bench.SetItemsProcessed(bench.iterations() * object_total);
}
BENCHMARK(BM_RecoverWorkingFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// For comparison: the same objects written as a user's W writes them, each
// synced before the next.
void BM_RewriteSyncingEachObject(benchmark::State& bench) {
    Rig rig;
    rig.display.select_graphics_screen();
    for (auto _ : bench) {
        bench.PauseTiming();
        rig.prepare();
        bench.ResumeTiming();
        while (!rig.files.at_end(input_file_number)) {
            read_object(rig.machine);
            draw_object(rig.machine);
            write_object(rig.machine);
        }
        bench.PauseTiming();
        rig.files.close_all();
        bench.ResumeTiming();
    }
    bench.SetItemsProcessed(bench.iterations() * object_total);
}
BENCHMARK(BM_RewriteSyncingEachObject)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
