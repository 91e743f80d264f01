// Timings of the screen services the arrow loop and the tools lean on.
#include "platform/display.h"

#include <benchmark/benchmark.h>

namespace {

using dova::Adapter;
using dova::Display;
using dova::ImageArray;
using dova::NoDisplayEvents;
using dova::PutMode;

// Gives each benchmark its own adapter and display; the display is built after the two members it
// takes, by declaration order.
struct Screen {
    Adapter adapter;
    NoDisplayEvents events;
    Display display{adapter, events};
};

void full_screen_fill(benchmark::State& state) {
    Screen screen;
    screen.display.select_graphics_screen();
    int colour = 1;
    for (auto _ : state) {
        // Switching between colours 1 and 2 keeps each pass from filling with the colour already
        // there.
        screen.display.flood_fill(160, 100, colour, 3);
        colour = colour == 1 ? 2 : 1;
        benchmark::DoNotOptimize(screen.adapter.colour.memory.data());
    }
}
BENCHMARK(full_screen_fill)->Unit(benchmark::kMicrosecond);

void arrow_put(benchmark::State& state) {
    Screen screen;
    screen.display.select_graphics_screen();
    // The 5x5 arrow image: 10 bits wide, 5 rows, 2 bytes a row.
    const ImageArray arrow = {10, 0, 5, 0, 0xC0, 0x00, 0xF0, 0x00, 0xFF, 0x00, 0xF0, 0x00, 0xC0, 0x00};
    // The two x values, 160 and 161, time the same image one pixel apart.
    int x = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Two exclusive-or puts of the same image cancel, so the screen alternates between two
        // states over the passes.
        screen.display.put_image(x, 97, arrow, PutMode::exclusive_or);
        benchmark::DoNotOptimize(screen.adapter.colour.memory.data());
    }
}
BENCHMARK(arrow_put)->Arg(160)->Arg(161)->Unit(benchmark::kNanosecond);

void full_screen_xor_put(benchmark::State& state) {
    Screen screen;
    screen.display.select_graphics_screen();
    // Each pixel gets (x + y) % 4, for example 0 at (0,0) and 1 at (1,0): a diagonal pattern of
    // all four values, so the saved image is not blank.
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x)
            screen.display.plot(x, y, (x + y) % 4);
    }
    const ImageArray whole = screen.display.save_rectangle(0, 0, 319, 199);
    for (auto _ : state) {
        screen.display.put_image(0, 0, whole, PutMode::exclusive_or);
        benchmark::DoNotOptimize(screen.adapter.colour.memory.data());
    }
}
BENCHMARK(full_screen_xor_put)->Unit(benchmark::kMicrosecond);

void full_text_screen(benchmark::State& state) {
    Screen screen;
    const bool graphics = state.range(0) != 0;
    // Argument 1 picks the graphics screen with 40-character lines; argument 0 picks 80-column
    // text.
    const std::string line(graphics ? 40 : 80, 'W');
    for (auto _ : state) {
        if (graphics) {
            screen.display.select_graphics_screen();
        } else {
            screen.display.select_text_screen(80);
        }
        for (int row = 1; row <= 25; ++row) {
            screen.display.set_cursor(row, 1);
            // Row 25 is printed one character short, so the screen's last cell is never written.
            screen.display.print(line.substr(0, row == 25 ? line.size() - 1 : line.size()));
        }
        benchmark::DoNotOptimize(screen.adapter.colour.text.chars.data());
    }
}
BENCHMARK(full_text_screen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
