// Feeds arbitrary bytes to the font loader as a font file (the first byte
// picks the font, so both the fixed-pitch and the proportional layouts are
// read), then builds and draws a text with whatever was loaded. Failures
// with the system's error codes are fine; crashes and sanitizer reports not.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_machine.h"
#include "platform/adapter.h"
#include "platform/display.h"
#include "platform/display_events.h"
#include "platform/dos_files.h"
#include "platform/failure.h"
#include "tools/font.h"
#include "tools/shape_interpreter.h"

namespace {

std::filesystem::path fuzz_root() {
    static const auto root = [] {
        auto path = std::filesystem::temp_directory_path() / ("dova-fuzz-font-" + std::to_string(getpid()));
        std::filesystem::create_directories(path / "A");
        return path;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dova;
    if (size == 0) return 0;
    const int font_number = 1 + data[0] % font_count;
    const auto root = fuzz_root();
    dova::fuzzing::put_file(root / "A" / font_file_name(font_number),
                            std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

    DosFiles files(root);
    LoadedFont font;
    Adapter adapter;
    NoDisplayEvents events;
    Display display(adapter, events);
    display.select_graphics_screen();
    try {
        int width = 0;
        const TextDrawing text =
            build_text_drawing_string(font, files, font_number, "Ag \x7f\x84\xff", &width);
        draw_shape(display, "BM10,10S4" + text.drawing, font.glyphs);
    } catch (const Failure&) {
    }
    return 0;
}
