// Image arrays: a header of two little-endian words (width in bits, two per
// pixel column, and height in rows), then the rows, 4 pixels a byte, leftmost
// pixel in the two highest bits. A rectangle that starts on a multiple of four
// pixels lines up with the memory's bytes and is copied a byte at a time;
// anything else goes pixel by pixel.
#include "platform/image_array.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/failure.h"

namespace dova {

namespace {

constexpr std::size_t header_size = 4;

int read_word(const ImageArray& image, std::size_t at) {
    return image[at] | image[at + 1] << 8;
}

void write_word(ImageArray& image, std::size_t at, int value) {
    image[at] = static_cast<std::uint8_t>(value & 0xFF);
    image[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

int image_pixel(const std::uint8_t* row, int column) {
    return (row[column / 4] >> pixel_shift(column)) & 3;
}

void set_image_pixel(std::uint8_t* row, int column, int colour) {
    std::uint8_t& byte = row[column / 4];
    const int shift = pixel_shift(column);
    byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | (colour << shift));
}

// Bits of the last byte of a row that hold pixels (the rest is padding).
std::uint8_t last_byte_mask(int columns) {
    const int used = columns % 4 == 0 ? 4 : columns % 4;
    return static_cast<std::uint8_t>(0xFF << (8 - 2 * used));
}

void put_row_aligned(std::uint8_t* screen, const std::uint8_t* row, int columns, PutMode mode) {
    const int bytes = image_row_bytes(columns);
    for (int k = 0; k < bytes; ++k) {
        const std::uint8_t mask = k == bytes - 1 ? last_byte_mask(columns) : 0xFF;
        const std::uint8_t value = row[k] & mask;
        if (mode == PutMode::exclusive_or) {
            screen[k] ^= value;
        } else {
            screen[k] = static_cast<std::uint8_t>((screen[k] & ~mask) | value);
        }
    }
}

void put_row_unaligned(GraphicsMemory& memory, int x, int y, const std::uint8_t* row, int columns,
                       PutMode mode) {
    for (int column = 0; column < columns; ++column) {
        int colour = image_pixel(row, column);
        if (mode == PutMode::exclusive_or) colour ^= get_pixel(memory, x + column, y);
        set_pixel(memory, x + column, y, colour);
    }
}

}  // namespace

ImageArray save_image(const GraphicsMemory& memory, int x1, int y1, int x2, int y2) {
    if (!on_screen(x1, y1) || !on_screen(x2, y2)) throw Failure(code::illegal_function_call);
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    const int columns = std::abs(x2 - x1) + 1;
    const int rows = std::abs(y2 - y1) + 1;
    const int row_bytes = image_row_bytes(columns);

    ImageArray image(header_size + static_cast<std::size_t>(rows * row_bytes), 0);
    write_word(image, 0, 2 * columns);
    write_word(image, 2, rows);
    for (int r = 0; r < rows; ++r) {
        std::uint8_t* row = image.data() + header_size + r * row_bytes;
        if (left % 4 == 0) {
            const std::uint8_t* screen = memory.data() + pixel_offset(left, top + r);
            std::copy_n(screen, row_bytes, row);
            row[row_bytes - 1] &= last_byte_mask(columns);
        } else {
            for (int column = 0; column < columns; ++column) {
                set_image_pixel(row, column, get_pixel(memory, left + column, top + r));
            }
        }
    }
    return image;
}

void put_image(GraphicsMemory& memory, int x, int y, const ImageArray& image, PutMode mode) {
    if (image.size() < header_size) throw Failure(code::illegal_function_call);
    const int columns = read_word(image, 0) / 2;
    const int rows = read_word(image, 2);
    const int row_bytes = image_row_bytes(columns);
    const bool fits = x >= 0 && y >= 0 && x + columns <= screen_width_px && y + rows <= screen_height_px;
    if (!fits || image.size() < header_size + static_cast<std::size_t>(rows * row_bytes)) {
        throw Failure(code::illegal_function_call);
    }
    if (columns == 0) return;
    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* row = image.data() + header_size + r * row_bytes;
        if (x % 4 == 0) {
            put_row_aligned(memory.data() + pixel_offset(x, y + r), row, columns, mode);
        } else {
            put_row_unaligned(memory, x, y + r, row, columns, mode);
        }
    }
}

}  // namespace dova
