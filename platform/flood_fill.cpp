// Scanline flood fill on bitmaps. Each screen row becomes five 64-bit words,
// one bit a pixel (bit x % 64 of word x / 64). `blocked` starts as the pixels
// of the border colour and gains every pixel taken into the region, so no run
// is visited twice; `taken` holds the region alone. Runs are found with bit
// scans instead of pixel by pixel, and the paint is written a byte at a time
// at the end.
#include "platform/flood_fill.h"

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

namespace dova {

namespace {

constexpr int words_per_row = screen_width_px / 64;
using RowBits = std::array<std::uint64_t, words_per_row>;
using ScreenBits = std::array<RowBits, screen_height_px>;

// First x >= from whose bit equals `value`, or screen_width_px.
int next_with(const RowBits& row, int from, bool value) {
    for (int word = from / 64; word < words_per_row; ++word) {
        std::uint64_t bits = row[static_cast<std::size_t>(word)];
        if (!value) bits = ~bits;
        if (word == from / 64) bits &= ~std::uint64_t{0} << (from % 64);
        if (bits != 0) return word * 64 + std::countr_zero(bits);
    }
    return screen_width_px;
}

// Last x <= from whose bit equals `value`, or -1.
int previous_with(const RowBits& row, int from, bool value) {
    for (int word = from / 64; word >= 0; --word) {
        std::uint64_t bits = row[static_cast<std::size_t>(word)];
        if (!value) bits = ~bits;
        if (word == from / 64 && from % 64 != 63) bits &= (std::uint64_t{1} << (from % 64 + 1)) - 1;
        if (bits != 0) return word * 64 + 63 - std::countl_zero(bits);
    }
    return -1;
}

void set_run(RowBits& row, int first, int last) {
    for (int word = first / 64; word <= last / 64; ++word) {
        const int low = word == first / 64 ? first % 64 : 0;
        const int high = word == last / 64 ? last % 64 : 63;
        const std::uint64_t upper = high == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (high + 1)) - 1;
        row[static_cast<std::size_t>(word)] |= upper & (~std::uint64_t{0} << low);
    }
}

// Four pixels of one memory byte as a nibble, bit j for the j-th pixel from the left.
std::array<std::uint8_t, 256> border_nibbles(int border_colour) {
    std::array<std::uint8_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        for (int j = 0; j < 4; ++j) {
            if (((byte >> (6 - 2 * j)) & 3) == border_colour) table[static_cast<std::size_t>(byte)] |= 1 << j;
        }
    }
    return table;
}

const std::uint8_t* row_bytes(const GraphicsMemory& memory, int y) {
    return memory.data() + pixel_offset(0, y);
}

void read_border(const GraphicsMemory& memory, int border_colour, ScreenBits& blocked) {
    const auto table = border_nibbles(border_colour);
    for (int y = 0; y < screen_height_px; ++y) {
        const std::uint8_t* bytes = row_bytes(memory, y);
        for (int word = 0; word < words_per_row; ++word) {
            std::uint64_t bits = 0;
            for (int k = 0; k < 16; ++k) {
                bits |= std::uint64_t{table[bytes[word * 16 + k]]} << (4 * k);
            }
            blocked[static_cast<std::size_t>(y)][static_cast<std::size_t>(word)] = bits;
        }
    }
}

void write_paint(GraphicsMemory& memory, const ScreenBits& taken, int paint_colour) {
    // Byte mask of the pixels named by a nibble.
    std::array<std::uint8_t, 16> masks{};
    for (int nibble = 0; nibble < 16; ++nibble) {
        for (int j = 0; j < 4; ++j) {
            if (nibble & (1 << j)) masks[static_cast<std::size_t>(nibble)] |= 3 << (6 - 2 * j);
        }
    }
    const auto pattern = static_cast<std::uint8_t>((paint_colour & 3) * 0x55);
    for (int y = 0; y < screen_height_px; ++y) {
        std::uint8_t* bytes = memory.data() + pixel_offset(0, y);
        for (int word = 0; word < words_per_row; ++word) {
            std::uint64_t bits = taken[static_cast<std::size_t>(y)][static_cast<std::size_t>(word)];
            while (bits != 0) {
                const int k = std::countr_zero(bits) / 4;
                const std::uint8_t mask = masks[(bits >> (4 * k)) & 15];
                std::uint8_t& byte = bytes[word * 16 + k];
                byte = static_cast<std::uint8_t>((byte & ~mask) | (pattern & mask));
                bits &= ~(std::uint64_t{15} << (4 * k));
            }
        }
    }
}

struct Span {
    int y;
    int first;
    int last;
};

}  // namespace

void flood_fill(GraphicsMemory& memory, int seed_x, int seed_y, int paint_colour, int border_colour) {
    if (!on_screen(seed_x, seed_y) || get_pixel(memory, seed_x, seed_y) == (border_colour & 3)) return;

    auto blocked = std::make_unique<ScreenBits>();
    auto taken = std::make_unique<ScreenBits>();
    read_border(memory, border_colour & 3, *blocked);

    // Each entry asks for the open runs of row y that overlap first..last.
    std::vector<Span> pending{{seed_y, seed_x, seed_x}};
    while (!pending.empty()) {
        const Span span = pending.back();
        pending.pop_back();
        RowBits& row = (*blocked)[static_cast<std::size_t>(span.y)];
        for (int x = next_with(row, span.first, false); x <= span.last; x = next_with(row, x, false)) {
            const int first = previous_with(row, x, true) + 1;
            const int last = next_with(row, x, true) - 1;
            set_run(row, first, last);
            set_run((*taken)[static_cast<std::size_t>(span.y)], first, last);
            if (span.y > 0) pending.push_back({span.y - 1, first, last});
            if (span.y + 1 < screen_height_px) pending.push_back({span.y + 1, first, last});
            x = last + 1;
            if (x >= screen_width_px) break;
        }
    }
    write_paint(memory, *taken, paint_colour);
}

}  // namespace dova
