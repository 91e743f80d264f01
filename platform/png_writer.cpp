// Pictures of a few colours (the screen has at most four, a plot a few pens)
// are written with a palette, one index a pixel packed as tightly as the
// number of colours allows: a fraction of the bytes to compress, so the file
// is written several times faster and is smaller, and reads back as the same
// RGB pixels. Pictures of more than 256 colours are written as RGB.
#include "platform/png_writer.h"

#include <png.h>

#include <array>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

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

}  // namespace

void write_png(const std::filesystem::path& file, int width_px, int height_px,
               const std::vector<std::uint8_t>& rgb) {
    if (width_px <= 0 || height_px <= 0 ||
        rgb.size() != static_cast<std::size_t>(width_px) * static_cast<std::size_t>(height_px) * 3) {
        throw std::invalid_argument("write_png: " + std::to_string(rgb.size()) + " bytes do not make a " +
                                    std::to_string(width_px) + " x " + std::to_string(height_px) +
                                    " RGB picture");
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_px);
    image.height = static_cast<png_uint_32>(height_px);
    image.flags = PNG_IMAGE_FLAG_FAST;
    const std::optional<IndexedPicture> picture = indexed(rgb);
    bool written = false;
    if (picture) {
        image.format = PNG_FORMAT_RGB_COLORMAP;
        image.colormap_entries = static_cast<png_uint_32>(picture->palette.size() / 3);
        written = png_image_write_to_file(&image, file.c_str(), 0, picture->indexes.data(), width_px,
                                          picture->palette.data()) != 0;
    } else {
        image.format = PNG_FORMAT_RGB;
        written = png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), width_px * 3, nullptr) != 0;
    }
    const std::string reason = image.message;
    png_image_free(&image);
    if (!written) throw std::runtime_error("cannot write " + file.string() + ": " + reason);
}

}  // namespace dova
