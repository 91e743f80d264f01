// What the fuzz targets share: a drive root of their own under the temporary
// folder (one per process), drive A holding a small library and font 1, and
// a machine with no keyboard, printer or plotter on it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/absent_devices.h"
#include "platform/adapter.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "shell/machine.h"

namespace dova::fuzzing {

// Each input goes into a new file: a file cut short and written again is
// written through to the disk at its closing, which kept the targets that read
// from a drive at a few hundred inputs a second.
inline void put_file(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Drive A: a library with one symbol "BOX       " in group 1, and a font 1
// whose glyphs all advance 8 pixels; B to D are empty.
inline std::filesystem::path make_root(const std::string& name) {
    auto root =
        std::filesystem::temp_directory_path() / ("dova-fuzz-" + name + "-" + std::to_string(getpid()));
    for (const char* drive : {"A", "B", "C", "D"})
        std::filesystem::create_directories(root / drive);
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

// One machine over the root; the graphics screen is shown.
struct FuzzMachine {
    explicit FuzzMachine(const std::filesystem::path& root) : files(root) {
        state.group_table = {1, 2, 0, 0, 0, 0, 0};
        display.select_graphics_screen();
    }
    ProgramState state;
    Adapter adapter;
    NoDisplayEvents events;
    Display display{adapter, events};
    AbsentKeyboard input;
    DosFiles files;
    AbsentPrinter printer;
    AbsentSerialPort serial;
    Machine machine{state, display, input, files, printer, serial};
};

}  // namespace dova::fuzzing
