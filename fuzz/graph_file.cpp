// Feeds arbitrary bytes to the graph-file reader as an input graph file and
// draws every object it accepts, the way main option 4 shows a file. Any
// outcome but a crash, a sanitizer report or a hang is fine: incorrect
// records set the Esc flag, damaged strings fail with the system's errors.
#include "graph/graph_file.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "graph/draw_object.h"
#include "platform/absent_devices.h"
#include "platform/adapter.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "platform/failure.h"
#include "shell/error_trap.h"
#include "shell/machine.h"
#include "tools/library_file.h"

namespace {

using namespace dova;

constexpr int max_records = 64;

void put_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Drive A holds a library with one symbol "BOX       " in group 1 and a font 1
// whose glyphs all advance 8 pixels; drive B gets the input graph file.
std::filesystem::path make_root() {
    auto root = std::filesystem::temp_directory_path() / ("dova-fuzz-graph-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "A");
    std::filesystem::create_directories(root / "B");
    std::string index(record_size, ' ');
    index.replace(0, 10, "BOX       ");
    auto put_word = [&index](int offset, int value) {
        index[static_cast<std::size_t>(offset)] = static_cast<char>(value);
        index[static_cast<std::size_t>(offset + 1)] = 0;
    };
    put_word(10, 2);  // start record relative to the group
    put_word(12, 24);
    put_word(14, 10);
    put_word(16 + 10, 3);  // the end entry ends the symbol
    std::string outline = "R24D10L24U10";
    outline.resize(record_size, ' ');
    put_file(root / "A" / "DOVA.SYM", std::string(record_size, '\0') + index + outline);
    std::string font;
    for (int glyph = 0; glyph < 101; ++glyph)
        font += glyph == 10 ? "\"U4R8D4\"\r\n" : "\"BR8\"\r\n";
    put_file(root / "A" / "DOVA.FT1", font + end_of_file_byte);
    return root;
}

const std::filesystem::path& root() {
    static const std::filesystem::path path = make_root();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    put_file(root() / "B" / "IN.GRF", std::string(reinterpret_cast<const char*>(data), size));

    ProgramState state;
    state.group_table = {1, 2, 0, 0, 0, 0, 0};
    Adapter adapter;
    NoDisplayEvents events;
    Display display(adapter, events);
    AbsentKeyboard input;
    DosFiles files(root());
    AbsentPrinter printer;
    AbsentSerialPort serial;
    Machine machine{state, display, input, files, printer, serial};
    display.select_graphics_screen();
    try {
        files.open(input_file_number, "B:IN.GRF", FileMode::input);
        for (int record = 0; record < max_records && !files.at_end(input_file_number); ++record) {
            read_object(machine);
            if (state.esc_flag != 0) break;
            draw_object(machine);
        }
    } catch (const Failure&) {
    } catch (const FatalError&) {
    }
    return 0;
}
