// A whole plot job of a 1,000-object graph file (outlines, ellipses, texts),
// to HP-GL and to the type-2 command set, with the plotter link writing to
// memory and answering every handshake at once. Reported as bytes sent per
// second, to be set against the 240 bytes a second a 2400 bit/s line carries.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "disk/bundled_diskette.h"
#include "platform/absent_devices.h"
#include "platform/adapter.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "plotter/plot_job.h"
#include "plotter/plotter_link.h"
#include "shell/machine.h"

namespace {

using namespace dova;

constexpr int object_total = 1000;

// Keys typed ahead; the job never waits for more than it is given.
struct TypedKeys : InputDevices {
    std::deque<char> keys;
    std::optional<Key> read_key() override {
        if (keys.empty()) return Key::character(27);
        const char c = keys.front();
        keys.pop_front();
        return Key::character(static_cast<std::uint8_t>(c));
    }
    JoystickPosition joystick() override { return {}; }
    void light_pen_events(bool) override {}
    std::optional<PenPress> light_pen_query() override { return std::nullopt; }
    bool break_requested() override { return false; }
};

// Counts the bytes and answers both enquiries as a ready plotter does.
struct MemoryPlotter : SerialPort {
    std::uint64_t bytes = 0;
    std::string line;
    std::deque<char> replies;
    bool open_now = false;
    void open(std::string_view) override { open_now = true; }
    void write(std::string_view sent) override {
        bytes += sent.size();
        for (const char c : sent) {
            if (c != '\r') {
                if (line.size() < 4) line.push_back(c);
                continue;
            }
            if (line == "\x07") replies.push_back('\r');
            if (line ==
                "\x11"
                "0")
                replies.insert(replies.end(), {'\x01', '\r'});
            line.clear();
        }
    }
    char read_byte() override {
        if (replies.empty()) throw std::runtime_error("the link waits for a reply the plotter does not owe");
        const char c = replies.front();
        replies.pop_front();
        return c;
    }
    void close() override { open_now = false; }
    bool is_open() const override { return open_now; }
};

std::string header(const char* kind, int x, int y, int colour, int scale, int font, int width, int height,
                   int strings) {
    return std::string("\"") + kind + "\",0," + std::to_string(x) + "," + std::to_string(y) + "," +
           std::to_string(colour) + "," + std::to_string(scale) + ",0," + std::to_string(font) + "," +
           std::to_string(width) + "," + std::to_string(height) + "," + std::to_string(strings) +
           ",0,1,0,0\r\n";
}

// Every third object an outline of two strings, an ellipse, or a line of text.
std::string bench_graph_file() {
    std::string file;
    for (int i = 0; i < object_total; ++i) {
        const int x = (i * 37) % 250;
        const int y = (i * 23) % 150;
        const int colour = 1 + i % 2;  // the two pens in the holders
        switch (i % 3) {
            case 0:
                file += header("D", x, y, colour, 4, 0, 40, 40, 2) + "\"\"\r\n" +
                        "\"BM+5,+5R30D30L30U30F30BU30G30M+12,-7E3\"\r\n\"BM+2,+2R10D10L10U10H2\"\r\n";
                break;
            case 1:
                file += header("E", x, y, colour, 4, 0, 10 + i % 40, 8 + i % 30, 0);
                break;
            default:
                file += header("W", x, y, colour, 4, 1 + i % 5, 60, 14, 0) + "\"DOVA 123\"\r\n";
                break;
        }
    }
    return file + "\x1a";
}

struct Rig {
    Rig() {
        std::filesystem::create_directories(root / "A");
        for (const BundledFile& file : bundled_diskette())
            put(root / "A" / std::string(file.name), file.bytes);
        put(root / "A" / "BENCH.GRF", bench_graph_file());
    }
    ~Rig() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    static void put(const std::filesystem::path& path, std::string_view bytes) {
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("dova-bench-plotter-" + std::to_string(getpid()));
    ProgramState state;
    Adapter adapter;
    NoDisplayEvents events;
    Display display{adapter, events};
    TypedKeys input;
    DosFiles files{root};
    AbsentPrinter printer;
    MemoryPlotter serial;
    Machine machine{state, display, input, files, printer, serial};
};

void plot_whole_file(benchmark::State& run, int type) {
    Rig rig;
    rig.state.plotter_type = type;
    rig.state.main_option = 2;
    rig.state.holder2_colour = 2;  // pens 1 and 2 are in their holders: no pen-change prompt
    std::uint64_t bytes = 0;
    for (auto _ : run) {
        rig.serial.bytes = 0;
        rig.input.keys.assign({'H', '\r', 'B', 'E', 'N', 'C', 'H', '\r', '\r'});
        plot_job(rig.machine);
        bytes += rig.serial.bytes;
        benchmark::DoNotOptimize(rig.serial.bytes);
    }
    run.counters["bytes_per_second"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kIsRate);
    run.counters["times_line_speed"] =
        benchmark::Counter(static_cast<double>(bytes) / link_bytes_per_second, benchmark::Counter::kIsRate);
    run.counters["bytes_per_job"] = static_cast<double>(rig.serial.bytes);
}

void BM_PlotJobHpgl(benchmark::State& run) {
    plot_whole_file(run, plotter_type::hpgl);
}
void BM_PlotJobType2(benchmark::State& run) {
    plot_whole_file(run, plotter_type::type2);
}

BENCHMARK(BM_PlotJobHpgl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotJobType2)->Unit(benchmark::kMillisecond);

}  // namespace
