// `dova render` inside the process: a drawing of 1,000 and one of 100,000
// objects turned into a PNG, on drives that hold only their own files and on
// drives with 2,000 other files each. The drawings repeat the objects of the
// sample graph files of the library diskette: symbols, texts in the five
// fonts, outlines with paint fills.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/render/render_command.h"
#include "disk/bundled_diskette.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* sample_files[] = {
    "FARM.GRF",   "FLOWCHRT.GRF", "NOTES.GRF", "GROUP1.GRF", "GROUP2.GRF", "GROUP3.GRF", "GROUP4.GRF",
    "GROUP5.GRF", "GROUP6.GRF",   "FONT1.GRF", "FONT2.GRF",  "FONT3.GRF",  "FONT4.GRF",  "FONT5.GRF"};

// The objects of the sample files, each the lines from its header record (the
// quoted kind and 14 numbers) up to the next header.
std::vector<std::string> sample_objects() {
    const std::regex header(R"re(^"[^"]*"(,-?[0-9]+){14}\r?$)re");
    std::vector<std::string> objects;
    for (const char* name : sample_files) {
        for (const auto& file : dova::bundled_diskette()) {
            if (file.name != name) continue;
            std::istringstream lines{std::string(file.bytes)};
            for (std::string line; std::getline(lines, line);) {
                if (!line.empty() && line.back() == '\x1a') line.pop_back();
                if (line.empty()) continue;
                if (std::regex_match(line, header)) objects.emplace_back();
                if (!objects.empty()) objects.back() += line + "\n";
            }
        }
    }
    return objects;
}

void put_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Drive A with the library diskette, the two drawings on drive B, and
// other_files empty files on each drive.
struct Drives {
    fs::path root;

    explicit Drives(int other_files) {
        root = fs::temp_directory_path() /
               ("dova-bench-render-" + std::to_string(getpid()) + "-" + std::to_string(other_files));
        for (const char* drive : {"A", "B", "C", "D"})
            fs::create_directories(root / drive);
        for (const auto& file : dova::bundled_diskette())
            put_file(root / "A" / std::string(file.name), std::string(file.bytes));
        const std::vector<std::string> objects = sample_objects();
        for (const auto& [name, count] : {std::pair{"OBJ1K.GRF", 1000}, std::pair{"OBJ100K.GRF", 100000}}) {
            std::string drawing;
            for (int i = 0; i < count; ++i)
                drawing += objects[static_cast<std::size_t>(i) % objects.size()];
            put_file(root / "B" / name, drawing + '\x1a');
        }
        for (const char* drive : {"A", "B", "C", "D"}) {
            for (int i = 0; i < other_files; ++i)
                put_file(root / drive / ("FILE" + std::to_string(i) + ".TXT"), "");
        }
        // Files DOVA reads again and again are kept in memory only once they
        // are a few seconds old, as they are in use.
        std::this_thread::sleep_for(std::chrono::milliseconds(3200));
    }
    ~Drives() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

void render_drawing(benchmark::State& state, const char* drawing, int other_files) {
    const Drives drives(other_files);
    const dova::RenderRequest request{drives.root, {drawing}, drives.root / "out.png"};
    for (auto _ : state) {
        std::ostringstream messages;
        if (dova::render_command(request, messages) != 0) state.SkipWithError(messages.str().c_str());
    }
}

BENCHMARK_CAPTURE(render_drawing, 1000_objects, "B:OBJ1K", 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(render_drawing, 1000_objects_2000_files_a_drive, "B:OBJ1K", 2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(render_drawing, 100000_objects, "B:OBJ100K", 0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
