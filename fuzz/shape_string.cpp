// Feeds arbitrary bytes to the shape-string interpreter: the first half of
// the input is drawn as a shape string, the rest is split at NUL bytes into
// the glyph strings its glyph calls may reach. Damaged strings must fail with
// the system's invalid-argument error, never crash or write outside memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/adapter.h"
#include "platform/display.h"
#include "platform/display_events.h"
#include "platform/failure.h"
#include "tools/shape_interpreter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dova;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view shape = input.substr(0, size / 2);
    std::vector<std::string> glyphs;
    std::string_view rest = input.substr(size / 2);
    while (!rest.empty() && glyphs.size() < 101) {
        const auto end = rest.find('\0');
        glyphs.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }

    Adapter adapter;
    NoDisplayEvents events;
    Display display(adapter, events);
    display.select_graphics_screen();
    try {
        draw_shape(display, shape, glyphs);
    } catch (const Failure& failure) {
        if (failure.code() != code::illegal_function_call) __builtin_trap();
    }
    return 0;
}
