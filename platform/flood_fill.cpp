// Scanline flood fill over the packed graphics memory.
//
// A screen row is 80 bytes, ten 64-bit words of 32 pixels once each group of
// 8 bytes is read most significant byte first: pixel 0 of a word is in its two
// highest bits, as in the memory. `blocked` holds, in that same layout, both
// bits of every pixel of the border colour and of every pixel already taken
// into the region, so no run is visited twice. Runs are found with bit scans,
// and each run is painted into the memory as soon as it is found: whole bytes
// at once, the partial bytes at its ends through a mask. The border is read
// before anything is painted, so painting never changes what blocks the fill.
#include "platform/flood_fill.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace dova {

namespace {

constexpr int pixels_per_word = 32;
constexpr int words_per_row = screen_width_px / pixels_per_word;
constexpr std::uint64_t all_ones = ~std::uint64_t{0};
constexpr std::uint64_t low_bits_of_pairs = 0x5555555555555555;

using RowBits = std::array<std::uint64_t, words_per_row>;
using ScreenBits = std::array<RowBits, screen_height_px>;

int word_of(int x) {
    return x / pixels_per_word;
}

// Both bits of the pixels x % 32 .. 31 of a word.
std::uint64_t from_pixel(int x) {
    return all_ones >> (2 * (x % pixels_per_word));
}

// Both bits of the pixels 0 .. x % 32 of a word.
std::uint64_t through_pixel(int x) {
    return all_ones << (62 - 2 * (x % pixels_per_word));
}

int pixel_at_high_bit(int word, std::uint64_t bits) {
    return word * pixels_per_word + std::countl_zero(bits) / 2;
}

int pixel_at_low_bit(int word, std::uint64_t bits) {
    return word * pixels_per_word + (63 - std::countr_zero(bits)) / 2;
}

// First x >= from that is not blocked, or screen_width_px.
int next_open(const RowBits& row, int from) {
    std::uint64_t bits = ~row[static_cast<std::size_t>(word_of(from))] & from_pixel(from);
    for (int word = word_of(from);;) {
        if (bits != 0) return pixel_at_high_bit(word, bits);
        if (++word == words_per_row) return screen_width_px;
        bits = ~row[static_cast<std::size_t>(word)];
    }
}

// First x >= from that is blocked, or screen_width_px.
int next_blocked(const RowBits& row, int from) {
    std::uint64_t bits = row[static_cast<std::size_t>(word_of(from))] & from_pixel(from);
    for (int word = word_of(from);;) {
        if (bits != 0) return pixel_at_high_bit(word, bits);
        if (++word == words_per_row) return screen_width_px;
        bits = row[static_cast<std::size_t>(word)];
    }
}

// Last x <= from that is blocked, or -1.
int previous_blocked(const RowBits& row, int from) {
    std::uint64_t bits = row[static_cast<std::size_t>(word_of(from))] & through_pixel(from);
    for (int word = word_of(from);;) {
        if (bits != 0) return pixel_at_low_bit(word, bits);
        if (--word < 0) return -1;
        bits = row[static_cast<std::size_t>(word)];
    }
}

void block_run(RowBits& row, int first, int last) {
    const int first_word = word_of(first);
    const int last_word = word_of(last);
    if (first_word == last_word) {
        row[static_cast<std::size_t>(first_word)] |= from_pixel(first) & through_pixel(last);
        return;
    }
    row[static_cast<std::size_t>(first_word)] |= from_pixel(first);
    for (int word = first_word + 1; word < last_word; ++word)
        row[static_cast<std::size_t>(word)] = all_ones;
    row[static_cast<std::size_t>(last_word)] |= through_pixel(last);
}

// Eight memory bytes as one word, the first byte highest.
std::uint64_t load_word(const std::uint8_t* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return word;
}

// Both bits of every pixel of the border colour: a pixel matches when its two
// bits, exclusive-or the border colour, are both zero.
void read_border(const GraphicsMemory& memory, int border_colour, ScreenBits& blocked) {
    const std::uint64_t border = low_bits_of_pairs * static_cast<std::uint64_t>(border_colour);
    for (int y = 0; y < screen_height_px; ++y) {
        const std::uint8_t* bytes = memory.data() + pixel_offset(0, y);
        RowBits& row = blocked[static_cast<std::size_t>(y)];
        for (int word = 0; word < words_per_row; ++word) {
            const std::uint64_t differ = load_word(bytes + 8 * word) ^ border;
            const std::uint64_t same = ~(differ | differ >> 1) & low_bits_of_pairs;
            row[static_cast<std::size_t>(word)] = same | same << 1;
        }
    }
}

void paint_run(GraphicsMemory& memory, int y, int first, int last, std::uint8_t pattern) {
    std::uint8_t* bytes = memory.data() + pixel_offset(0, y);
    int first_byte = first / 4;
    const int last_byte = last / 4;
    const auto paint_masked = [&](int index, unsigned mask) {
        std::uint8_t& byte = bytes[index];
        byte = static_cast<std::uint8_t>((byte & ~mask) | (pattern & mask));
    };
    const unsigned head = 0xFFu >> (2 * (first % 4));
    const unsigned tail = (0xFFu << (6 - 2 * (last % 4))) & 0xFFu;
    if (first_byte == last_byte) {
        paint_masked(first_byte, head & tail);
        return;
    }
    if (first % 4 != 0) paint_masked(first_byte++, head);
    int end_byte = last_byte;  // one past the whole bytes
    if (last % 4 == 3) {
        ++end_byte;
    } else {
        paint_masked(last_byte, tail);
    }
    if (end_byte > first_byte) {
        std::memset(bytes + first_byte, pattern, static_cast<std::size_t>(end_byte - first_byte));
    }
}

// Row y's open runs overlapping first..last are wanted. They were reached from
// row y - direction, whose run first..last is already taken.
struct Span {
    int y;
    int first;
    int last;
    int direction;
};

void push_if_on_screen(std::vector<Span>& pending, Span span) {
    if (span.y >= 0 && span.y < screen_height_px && span.first <= span.last) pending.push_back(span);
}

}  // namespace

void flood_fill(GraphicsMemory& memory, int seed_x, int seed_y, int paint_colour, int border_colour) {
    if (!on_screen(seed_x, seed_y) || get_pixel(memory, seed_x, seed_y) == (border_colour & 3)) return;

    ScreenBits blocked;
    read_border(memory, border_colour & 3, blocked);
    const auto pattern = static_cast<std::uint8_t>((paint_colour & 3) * 0x55);

    // The seed's run is taken first; it spreads both ways.
    std::vector<Span> pending;
    pending.reserve(64);
    {
        RowBits& row = blocked[static_cast<std::size_t>(seed_y)];
        const int first = previous_blocked(row, seed_x) + 1;
        const int last = next_blocked(row, seed_x) - 1;
        block_run(row, first, last);
        paint_run(memory, seed_y, first, last, pattern);
        push_if_on_screen(pending, {seed_y - 1, first, last, -1});
        push_if_on_screen(pending, {seed_y + 1, first, last, 1});
    }
    while (!pending.empty()) {
        const Span span = pending.back();
        pending.pop_back();
        RowBits& row = blocked[static_cast<std::size_t>(span.y)];
        for (int x = next_open(row, span.first); x <= span.last;) {
            const int first = x > span.first ? x : previous_blocked(row, x) + 1;
            const int last = next_blocked(row, x) - 1;
            block_run(row, first, last);
            paint_run(memory, span.y, first, last, pattern);
            push_if_on_screen(pending, {span.y + span.direction, first, last, span.direction});
            // Back towards the row it came from, only where the run reaches past that row's run.
            const int back = span.y - span.direction;
            push_if_on_screen(pending, {back, first, span.first - 1, -span.direction});
            push_if_on_screen(pending, {back, span.last + 1, last, -span.direction});
            if (last + 1 >= screen_width_px) break;
            x = next_open(row, last + 1);
        }
    }
}

}  // namespace dova
