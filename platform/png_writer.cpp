#include "platform/png_writer.h"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace dova {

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
    image.format = PNG_FORMAT_RGB;
    const int row_stride = width_px * 3;
    const bool written =
        png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), row_stride, nullptr) != 0;
    const std::string reason = image.message;
    png_image_free(&image);
    if (!written) throw std::runtime_error("cannot write " + file.string() + ": " + reason);
}

}  // namespace dova
