// Whole-process conversions of the 1,000-object benchmark drawing with
// `dova render`: the program started, the library read, the drawing drawn
// or plotted and the file written, once per format, timed from outside. The
// wall-clock time moves with the machine's load; the processor time the
// program used (user and system, counter "cpu_ms") much less.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/thousand_objects.h"
#include "platform/absent_devices.h"
#include "platform/adapter.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "shell/machine.h"

namespace {

using namespace dova;

// The drawing written once, as B:DOVAT.GRF on a root of its own.
struct Drawing {
    std::filesystem::path root = bench_drawing::make_root("render");

    Drawing() {
        ProgramState state;
        Adapter adapter;
        NoDisplayEvents events;
        Display display{adapter, events};
        AbsentKeyboard input;
        DosFiles files{root};
        AbsentPrinter printer;
        AbsentSerialPort serial;
        Machine machine{state, display, input, files, printer, serial};
        bench_drawing::write_drawing(machine);
    }
    ~Drawing() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

const Drawing& drawing() {
    static const Drawing made;
    return made;
}

// Processor time used by the finished child processes so far, in milliseconds.
double children_cpu_ms() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void convert(benchmark::State& bench, const std::string& output, const std::string& options) {
    const std::filesystem::path out = drawing().root / output;
    const std::string command = std::string("'") + DOVA_PROGRAM + "' render --root '" +
                                drawing().root.string() + "' DOVAT -o '" + out.string() + "' " + options;
    const double cpu_before = children_cpu_ms();
    for (auto _ : bench) {
        if (std::system(command.c_str()) != 0) bench.SkipWithError(("failed: " + command).c_str());
    }
    bench.counters["cpu_ms"] = (children_cpu_ms() - cpu_before) / static_cast<double>(bench.iterations());
    std::error_code ignored;
    bench.counters["bytes"] = static_cast<double>(std::filesystem::file_size(out, ignored));
    bench.SetItemsProcessed(bench.iterations() * bench_drawing::object_total);
}

void BM_RenderPng(benchmark::State& bench) {
    convert(bench, "drawing.png", "");
}
BENCHMARK(BM_RenderPng)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderPngScale4Aspect(benchmark::State& bench) {
    convert(bench, "drawing4.png", "--scale 4 --aspect");
}
BENCHMARK(BM_RenderPngScale4Aspect)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderSvg(benchmark::State& bench) {
    convert(bench, "drawing.svg", "");
}
BENCHMARK(BM_RenderSvg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderHpgl(benchmark::State& bench) {
    convert(bench, "drawing.hpgl", "");
}
BENCHMARK(BM_RenderHpgl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
