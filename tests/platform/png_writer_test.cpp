// PNG files read back as exactly the RGB pixels written, whatever the number
// of colours (a palette packed 1, 2, 4 or 8 bits a pixel, or RGB past 256
// colours) and whatever the width (rows ending inside a byte).
#include "platform/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/test_machine.h"

namespace dova {
namespace {

struct PngCase {
    const char* name;
    int colours;
    int width_px;
    int height_px;
};

// Pixels cycling through `colours` distinct colours in an order that is no
// run of the palette, so a wrong index or a wrong packing shows.
std::vector<std::uint8_t> picture(const PngCase& c) {
    std::vector<std::uint8_t> rgb;
    for (int pixel = 0; pixel < c.width_px * c.height_px; ++pixel) {
        const auto colour = static_cast<std::uint32_t>((pixel * 7 + pixel / 5) % c.colours);
        const std::uint32_t value = colour * 0x010305u + 0x102030u;
        rgb.push_back(static_cast<std::uint8_t>(value >> 16));
        rgb.push_back(static_cast<std::uint8_t>(value >> 8));
        rgb.push_back(static_cast<std::uint8_t>(value));
    }
    return rgb;
}

std::vector<std::uint8_t> read_rgb(const std::filesystem::path& file, int& width_px, int& height_px) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return {};
    image.format = PNG_FORMAT_RGB;
    width_px = static_cast<int>(image.width);
    height_px = static_cast<int>(image.height);
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return {};
    return rgb;
}

class PngRoundTrip : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngRoundTrip, ReadsBackTheSamePixels) {
    const PngCase& c = GetParam();
    testing::TempRoot folder;
    const auto file = folder.path() / "p.png";
    const std::vector<std::uint8_t> written = picture(c);
    write_png(file, c.width_px, c.height_px, written);
    int width_px = 0;
    int height_px = 0;
    const std::vector<std::uint8_t> read = read_rgb(file, width_px, height_px);
    EXPECT_EQ(width_px, c.width_px);
    EXPECT_EQ(height_px, c.height_px);
    EXPECT_TRUE(read == written) << "pixels differ";
}

INSTANTIATE_TEST_SUITE_P(
    Colours, PngRoundTrip,
    ::testing::Values(PngCase{"OneColour", 1, 9, 3}, PngCase{"TwoColours", 2, 13, 5},
                      PngCase{"FourColours", 4, 7, 6}, PngCase{"FiveColours", 5, 11, 4},
                      PngCase{"SixteenColours", 16, 5, 9}, PngCase{"SeventeenColours", 17, 19, 7},
                      PngCase{"FullPalette", 256, 41, 13}, PngCase{"OneColourPastThePalette", 257, 41, 13},
                      PngCase{"ManyColours", 5000, 320, 40}, PngCase{"Screen", 4, 320, 200}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// Rows given as packed palette indexes (as the graphics memory holds them):
// each index shows its palette entry, a colour may stand in the palette
// twice, and a row's last byte may be used in part.
TEST(PalettePng, IndexesReadBackAsTheirColours) {
    testing::TempRoot folder;
    const auto file = folder.path() / "p.png";
    const std::vector<std::uint8_t> palette{10, 20, 30, 200, 100, 0, 10, 20, 30, 255, 255, 255};
    // Two rows of five 2-bit indexes: 0 1 2 3 3, then 3 2 1 0 1.
    const std::string rows{static_cast<char>(0b00011011), static_cast<char>(0b11000000),
                           static_cast<char>(0b11100100), static_cast<char>(0b01000000)};
    write_palette_png(file, 5, 2, palette, 2, rows);
    int width_px = 0;
    int height_px = 0;
    const std::vector<std::uint8_t> read = read_rgb(file, width_px, height_px);
    ASSERT_EQ(width_px, 5);
    ASSERT_EQ(height_px, 2);
    std::vector<std::uint8_t> expected;
    for (const int index : {0, 1, 2, 3, 3, 3, 2, 1, 0, 1})
        expected.insert(expected.end(), palette.begin() + 3 * index, palette.begin() + 3 * index + 3);
    EXPECT_TRUE(read == expected) << "pixels differ";

    EXPECT_THROW(write_palette_png(file, 5, 2, palette, 2, rows.substr(1)), std::invalid_argument);
    EXPECT_THROW(write_palette_png(file, 5, 2, palette, 1, std::string(2, '\0')), std::invalid_argument);
    EXPECT_THROW(write_palette_png(file, 5, 2, palette, 3, rows), std::invalid_argument);
}

}  // namespace
}  // namespace dova
