// Pictures of a few colours (the screen has at most four, a plot a few pens)
// are written with a palette, one index a pixel packed as tightly as the
// number of colours allows: a fraction of the bytes to compress, so the file
// is written several times faster and is smaller, and reads back as the same
// RGB pixels. Pictures of more than 256 colours are written as RGB.
#include "platform/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dova {

namespace {

constexpr std::size_t max_palette_colours = 256;

// A picture as palette indexes, one byte a pixel, and the palette's RGB triples.
struct IndexedPicture {
    std::vector<std::uint8_t> palette;
    std::vector<std::uint8_t> indexes;
};

// The palette indexes of colours seen so far, in an open-addressed table
// twice the size of the largest palette.
class ColourIndex {
public:
    // The index of colour (0xRRGGBB), added at the end of palette when new;
    // nothing when the palette is full.
    std::optional<std::uint8_t> find_or_add(std::uint32_t colour, std::vector<std::uint8_t>& palette) {
        std::size_t slot = (colour * 2654435761u) >> 23;  // 9 bits: 512 slots
        while (slots_[slot].used) {
            if (slots_[slot].colour == colour) return slots_[slot].index;
            slot = (slot + 1) % slots_.size();
        }
        const std::size_t count = palette.size() / 3;
        if (count == max_palette_colours) return std::nullopt;
        slots_[slot] = {colour, static_cast<std::uint8_t>(count), true};
        palette.push_back(static_cast<std::uint8_t>(colour >> 16));
        palette.push_back(static_cast<std::uint8_t>(colour >> 8));
        palette.push_back(static_cast<std::uint8_t>(colour));
        return slots_[slot].index;
    }

private:
    struct Slot {
        std::uint32_t colour = 0;
        std::uint8_t index = 0;
        bool used = false;
    };
    std::array<Slot, 2 * max_palette_colours> slots_{};
};

// The picture with a palette, or nothing when it has more than 256 colours.
std::optional<IndexedPicture> indexed(const std::vector<std::uint8_t>& rgb) {
    IndexedPicture picture;
    picture.indexes.resize(rgb.size() / 3);
    ColourIndex colours;
    std::uint32_t last_colour = 0;
    std::uint8_t last_index = 0;
    bool first = true;
    for (std::size_t pixel = 0; pixel < picture.indexes.size(); ++pixel) {
        const std::uint8_t* p = &rgb[3 * pixel];
        const std::uint32_t colour = static_cast<std::uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
        if (first || colour != last_colour) {
            const auto index = colours.find_or_add(colour, picture.palette);
            if (!index) return std::nullopt;
            last_colour = colour;
            last_index = *index;
            first = false;
        }
        picture.indexes[pixel] = last_index;
    }
    return picture;
}

// The bits of one palette index: 1, 2, 4 or 8.
int bit_depth(std::size_t colours) {
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    if (colours <= 16) return 4;
    return 8;
}

// The indexes packed most significant bits first, row after row.
std::string packed_rows(const IndexedPicture& picture, int width_px, int height_px, int depth) {
    const auto row_bytes = (static_cast<std::size_t>(width_px) * static_cast<std::size_t>(depth) + 7) / 8;
    std::string rows(static_cast<std::size_t>(height_px) * row_bytes, '\0');
    const int per_byte = 8 / depth;
    for (int y = 0; y < height_px; ++y) {
        char* row = rows.data() + static_cast<std::size_t>(y) * row_bytes;
        const std::uint8_t* index =
            picture.indexes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_px);
        for (int x = 0; x < width_px; ++x) {
            const int shift = 8 - depth * (x % per_byte + 1);
            row[x / per_byte] = static_cast<char>(row[x / per_byte] | index[x] << shift);
        }
    }
    return rows;
}

// What a palette picture needs of libpng; plain data, as libpng's errors
// return by longjmp.
struct PaletteRows {
    int width_px;
    int height_px;
    int depth;
    const png_color* colours;
    int colour_count;
    const char* rows;
    std::size_t row_bytes;
};

constexpr std::size_t reason_size = 200;

void on_libpng_error(png_structp png, png_const_charp message) {
    auto* reason = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(reason, reason_size, "%s", message);
    png_longjmp(png, 1);
}

void on_libpng_warning(png_structp, png_const_charp) {}

// Writes the picture into stream: rows unfiltered and compressed with zlib's
// run-length matching, which suit pictures of a few flat colours. False, with
// libpng's reason, when it fails. No C++ object lives across the setjmp.
bool write_palette_stream(std::FILE* stream, const PaletteRows& picture, char* reason) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, reason, on_libpng_error, on_libpng_warning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, stream);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width_px),
                 static_cast<png_uint_32>(picture.height_px), picture.depth, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, picture.colours, picture.colour_count);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_mem_level(png, 5);
    png_write_info(png, info);
    for (int y = 0; y < picture.height_px; ++y) {
        const char* row = picture.rows + static_cast<std::size_t>(y) * picture.row_bytes;
        png_write_row(png, reinterpret_cast<png_const_bytep>(row));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// palette holds RGB triples, rows the packed indexes of each row after row.
void write_palette_file(const std::filesystem::path& file, int width_px, int height_px,
                        const std::vector<std::uint8_t>& palette, int depth, std::string_view rows) {
    std::vector<png_color> colours(palette.size() / 3);
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
    const PaletteRows picture{width_px,
                              height_px,
                              depth,
                              colours.data(),
                              static_cast<int>(colours.size()),
                              rows.data(),
                              rows.size() / static_cast<std::size_t>(height_px)};
    std::FILE* stream = std::fopen(file.c_str(), "wb");
    if (stream == nullptr)
        throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
    char reason[reason_size] = "out of memory";
    const bool written = write_palette_stream(stream, picture, reason);
    const int error = errno;
    const bool closed = std::fclose(stream) == 0;
    if (!written) throw std::runtime_error("cannot write " + file.string() + ": " + reason);
    if (!closed) throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(error));
}

}  // namespace

void write_png(const std::filesystem::path& file, int width_px, int height_px,
               const std::vector<std::uint8_t>& rgb) {
    if (width_px <= 0 || height_px <= 0 ||
        rgb.size() != static_cast<std::size_t>(width_px) * static_cast<std::size_t>(height_px) * 3) {
        throw std::invalid_argument("write_png: " + std::to_string(rgb.size()) + " bytes do not make a " +
                                    std::to_string(width_px) + " x " + std::to_string(height_px) +
                                    " RGB picture");
    }
    if (const std::optional<IndexedPicture> picture = indexed(rgb)) {
        const int depth = bit_depth(picture->palette.size() / 3);
        write_palette_file(file, width_px, height_px, picture->palette, depth,
                           packed_rows(*picture, width_px, height_px, depth));
        return;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_px);
    image.height = static_cast<png_uint_32>(height_px);
    image.flags = PNG_IMAGE_FLAG_FAST;
    image.format = PNG_FORMAT_RGB;
    const bool written =
        png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), width_px * 3, nullptr) != 0;
    const std::string reason = image.message;
    png_image_free(&image);
    if (!written) throw std::runtime_error("cannot write " + file.string() + ": " + reason);
}

void write_palette_png(const std::filesystem::path& file, int width_px, int height_px,
                       const std::vector<std::uint8_t>& palette, int bits_per_pixel, std::string_view rows) {
    const bool depth_known =
        bits_per_pixel == 1 || bits_per_pixel == 2 || bits_per_pixel == 4 || bits_per_pixel == 8;
    if (width_px <= 0 || height_px <= 0 || !depth_known) {
        throw std::invalid_argument("write_palette_png: no picture of " + std::to_string(bits_per_pixel) +
                                    " bits a pixel");
    }
    const auto row_bytes =
        (static_cast<std::size_t>(width_px) * static_cast<std::size_t>(bits_per_pixel) + 7) / 8;
    if (palette.empty() || palette.size() % 3 != 0 ||
        palette.size() / 3 > (std::size_t{1} << bits_per_pixel) ||
        rows.size() != row_bytes * static_cast<std::size_t>(height_px)) {
        throw std::invalid_argument("write_palette_png: the rows or the palette do not fit the picture");
    }
    write_palette_file(file, width_px, height_px, palette, bits_per_pixel, rows);
}

}  // namespace dova
