// Pictures of a few colours (the screen has at most four, a plot a few pens)
// are written with a palette, one index a pixel packed as tightly as the
// number of colours allows: a fraction of the bytes to compress, so the file
// is written several times faster and is smaller, and reads back as the same
// RGB pixels. Such a file is put together here (signature, header, palette,
// the rows compressed with zlib in one go, end), with far less memory than
// libpng's writer sets up; pictures of more than 256 colours are written as
// RGB by libpng.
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

void append_u32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// A chunk: length, type, data and the CRC of type and data.
void append_chunk(std::string& out, const char* type, std::string_view data) {
    append_u32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t type_at = out.size();
    out.append(type, 4);
    out.append(data);
    const auto* checked = reinterpret_cast<const Bytef*>(out.data() + type_at);
    append_u32(out, static_cast<std::uint32_t>(::crc32(0L, checked, static_cast<uInt>(4 + data.size()))));
}

// The rows as the image data holds them: each a filter byte 0 and the
// indexes packed most significant bits first.
std::string packed_rows(const IndexedPicture& picture, int width_px, int height_px, int depth) {
    const auto row_bytes = (static_cast<std::size_t>(width_px) * static_cast<std::size_t>(depth) + 7) / 8;
    std::string rows(static_cast<std::size_t>(height_px) * (row_bytes + 1), '\0');
    const int per_byte = 8 / depth;
    for (int y = 0; y < height_px; ++y) {
        char* row = rows.data() + static_cast<std::size_t>(y) * (row_bytes + 1) + 1;
        const std::uint8_t* index =
            picture.indexes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_px);
        for (int x = 0; x < width_px; ++x) {
            const int shift = 8 - depth * (x % per_byte + 1);
            row[x / per_byte] = static_cast<char>(row[x / per_byte] | index[x] << shift);
        }
    }
    return rows;
}

// The zlib stream of the rows; run-length matching suits pictures of few colours.
std::string compressed(const std::string& rows) {
    z_stream stream{};
    constexpr int memory_level = 5;
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, MAX_WBITS, memory_level, Z_RLE) != Z_OK)
        throw std::runtime_error("write_png: cannot start compressing");
    std::string out(deflateBound(&stream, static_cast<uLong>(rows.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(rows.data()));
    stream.avail_in = static_cast<uInt>(rows.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("write_png: compressing failed");
    return out;
}

// The whole file of a picture with a palette, its rows each led by a filter byte 0.
std::string palette_png(int width_px, int height_px, const std::vector<std::uint8_t>& palette, int depth,
                        const std::string& filtered_rows) {
    std::string file("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    append_u32(header, static_cast<std::uint32_t>(width_px));
    append_u32(header, static_cast<std::uint32_t>(height_px));
    header += static_cast<char>(depth);
    header += '\3';          // colour type: palette indexes
    header.append(3, '\0');  // deflate, adaptive filters (all rows unfiltered), no interlace
    append_chunk(file, "IHDR", header);
    append_chunk(file, "PLTE",
                 std::string_view(reinterpret_cast<const char*>(palette.data()), palette.size()));
    append_chunk(file, "IDAT", compressed(filtered_rows));
    append_chunk(file, "IEND", {});
    return file;
}

void write_file(const std::filesystem::path& file, const std::string& bytes) {
    std::FILE* stream = std::fopen(file.c_str(), "wb");
    if (stream == nullptr)
        throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    const int error = errno;
    const bool closed = std::fclose(stream) == 0;
    if (!written || !closed)
        throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(error));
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
        write_file(file, palette_png(width_px, height_px, picture->palette, depth,
                                     packed_rows(*picture, width_px, height_px, depth)));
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
    std::string filtered(static_cast<std::size_t>(height_px) * (row_bytes + 1), '\0');
    for (std::size_t y = 0; y < static_cast<std::size_t>(height_px); ++y)
        rows.copy(filtered.data() + y * (row_bytes + 1) + 1, row_bytes, y * row_bytes);
    write_file(file, palette_png(width_px, height_px, palette, bits_per_pixel, filtered));
}

}  // namespace dova
