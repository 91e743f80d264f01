// What the displays show: graphics colours, text cells, cursor, blinking,
// the monochrome display and two displays side by side.
#include "platform/render.h"

#include <gtest/gtest.h>

#include "platform/cp437_font.h"

namespace dova {
namespace {

// The colours the tests expect, compared exactly against rendered pixels; the cases below use them
// for the background, the two palettes and the text attributes.
constexpr Rgb black{0x00, 0x00, 0x00};
constexpr Rgb green{0x00, 0xAA, 0x00};
constexpr Rgb red{0xAA, 0x00, 0x00};
constexpr Rgb brown{0xAA, 0x55, 0x00};
constexpr Rgb cyan{0x00, 0xAA, 0xAA};
constexpr Rgb magenta{0xAA, 0x00, 0xAA};
constexpr Rgb white{0xAA, 0xAA, 0xAA};
constexpr Rgb light_blue{0x55, 0x55, 0xFF};
constexpr Rgb bright_white{0xFF, 0xFF, 0xFF};

// One setting of the adapter and the colour each pixel value 0..3 must come out as under it.
struct ColourCase {
    int background_colour;
    int palette;
    std::array<Rgb, 4> shown;  // pixel values 0..3
};

TEST(RenderGraphics, PixelValuesTakeTheBackgroundAndPaletteColours) {
    // Only value 0 follows the background colour (9 gives light_blue, 6 gives brown); values 1..3
    // come from the palette alone: 0 gives green, red, brown and 1 gives cyan, magenta, white.
    const ColourCase cases[] = {
        {0, 0, {black, green, red, brown}},
        {9, 0, {light_blue, green, red, brown}},
        {0, 1, {black, cyan, magenta, white}},
        {9, 1, {light_blue, cyan, magenta, white}},
        {15, 1, {bright_white, cyan, magenta, white}},
        {6, 0, {brown, green, red, brown}},
    };
    // One adapter serves every case: its memory is filled once, and each case changes only the
    // background colour and the palette.
    ColourAdapter colour;
    colour.mode = VideoMode::graphics;
    // Values 0..3 along the first row, and value 3 in the corners of the screen
    // (odd lines live in the second half of the memory).
    for (int value = 0; value < 4; ++value)
        set_pixel(colour.memory, value, 0, value);
    set_pixel(colour.memory, 319, 199, 3);
    set_pixel(colour.memory, 0, 1, 2);
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "background " << c.background_colour << " palette " << c.palette);
        colour.background_colour = c.background_colour;
        colour.palette = c.palette;
        const RgbImage image = render_colour_display(colour);
        ASSERT_EQ(image.width_px, 320);
        ASSERT_EQ(image.height_px, 200);
        for (int value = 0; value < 4; ++value)
            EXPECT_EQ(image.at(value, 0), c.shown[static_cast<std::size_t>(value)]);
        EXPECT_EQ(image.at(319, 199), c.shown[3]);
        EXPECT_EQ(image.at(0, 1), c.shown[2]);
        // Pixel (200,100) was never set, so it holds value 0 and must show the background.
        EXPECT_EQ(image.at(200, 100), c.shown[0]);
    }
}

// A text screen with one character placed and everything else blank.
ColourAdapter text_screen(VideoMode mode, int row, int column, std::uint8_t character,
                          std::uint8_t attribute) {
    // Row and column count from 1, as the (row - 1) * 8 and (column - 1) * 8 in expect_glyph show.
    ColourAdapter colour;
    colour.mode = mode;
    colour.text.width = mode == VideoMode::text40 ? 40 : 80;
    const auto cell = static_cast<std::size_t>(text_cell(row, column));
    colour.text.chars[cell] = character;
    colour.text.attrs[cell] = attribute;
    return colour;
}

// The cell's pixels as the glyph says: set bits foreground, the rest background.
void expect_glyph(const RgbImage& image, int row, int column, std::uint8_t character, Rgb foreground,
                  Rgb background) {
    const Glyph8x8& glyph = cp437_glyphs()[character];
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Bit 7 of a glyph row is the leftmost pixel: x = 0 reads bit 7 and x = 7 reads bit 0.
            const bool set = (glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1;
            // The cell's top-left pixel is ((column - 1) * 8, (row - 1) * 8); row 25, column 80
            // gives (632,192), the last cell of a 640 by 200 image.
            ASSERT_EQ(image.at((column - 1) * 8 + x, (row - 1) * 8 + y), set ? foreground : background)
                << "pixel " << x << "," << y;
        }
    }
}

TEST(RenderText, CellsShowTheGlyphInTheAttributeColours) {
    // Title colours: black on white; green on black; bright yellow on blue.
    struct Case {
        VideoMode mode;
        int row, column;
        std::uint8_t attribute;
        Rgb foreground, background;
        int width_px;
    } cases[] = {
        {VideoMode::text80, 1, 26, 0x70, black, white, 640},
        {VideoMode::text80, 25, 80, 0x02, green, black, 640},
        {VideoMode::text40, 3, 40, 0x1E, Rgb{0xFF, 0xFF, 0x55}, Rgb{0x00, 0x00, 0xAA}, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        const RgbImage image = render_colour_display(text_screen(c.mode, c.row, c.column, 'A', c.attribute));
        // Each column is 8 pixels wide, so 80 columns give 640 and 40 give 320; 25 rows of 8 give
        // 200.
        ASSERT_EQ(image.width_px, c.width_px);
        ASSERT_EQ(image.height_px, 200);
        expect_glyph(image, c.row, c.column, 'A', c.foreground, c.background);
    }
}

TEST(RenderText, BlinkingCharactersAndTheCursorFollowTheBlinkPhase) {
    // 0x80 is the blink bit and 0x0F the bright white foreground, on a black background.
    ColourAdapter colour = text_screen(VideoMode::text80, 2, 3, 'B', 0x80 | 0x0F);  // blinking bright white
    colour.text.row = 5;
    colour.text.column = 7;
    colour.text.cursor_visible = true;
    // The cursor's cell gets attribute 0x02, so the cursor must be drawn in green.
    colour.text.attrs[static_cast<std::size_t>(text_cell(5, 7))] = 0x02;

    const RgbImage steady = render_colour_display(colour);
    expect_glyph(steady, 2, 3, 'B', bright_white, black);
    // The cursor: the two bottom rows of its cell in the cell's foreground.
    for (int x = 0; x < 8; ++x) {
        // The cursor at row 5, column 7 has its cell at (48,32); pixel row 5 of the cell stays
        // black, so only rows 6 and 7 are cursor.
        EXPECT_EQ(steady.at(6 * 8 + x, 4 * 8 + 5), black);
        EXPECT_EQ(steady.at(6 * 8 + x, 4 * 8 + 6), green);
        EXPECT_EQ(steady.at(6 * 8 + x, 4 * 8 + 7), green);
    }

    // With {false, false} the blinking B is drawn as a space glyph and the cursor is not drawn.
    const RgbImage dark = render_colour_display(colour, {false, false});
    expect_glyph(dark, 2, 3, ' ', bright_white, black);
    EXPECT_EQ(dark.at(6 * 8, 4 * 8 + 7), black);

    colour.text.cursor_visible = false;
    EXPECT_EQ(render_colour_display(colour).at(6 * 8, 4 * 8 + 7), black);
}

TEST(RenderText, MonochromeDisplayShowsIntensitiesNotColours) {
    // Normal intensity is the same grey as colour white.
    const Rgb normal{0xAA, 0xAA, 0xAA};
    struct Case {
        std::uint8_t attribute;
        Rgb foreground, background;
    } cases[] = {
        {0x07, normal, black},        // normal
        {0x02, normal, black},        // any colour is just normal
        {0x0F, bright_white, black},  // intensified
        {0x70, black, normal},        // reverse, as the title
        {0x00, black, black},         // invisible
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.attribute));
        // A fresh grid for each case, so only the one cell differs from blank.
        TextGrid text;
        text.chars[static_cast<std::size_t>(text_cell(1, 26))] = 'D';
        text.attrs[static_cast<std::size_t>(text_cell(1, 26))] = c.attribute;
        const RgbImage image = render_monochrome_display(text);
        ASSERT_EQ(image.width_px, 640);
        expect_glyph(image, 1, 26, 'D', c.foreground, c.background);
    }
}

TEST(RenderDisplays, TwoDisplaysStandSideBySide) {
    Adapter adapter;
    adapter.two_displays = true;
    adapter.colour.mode = VideoMode::graphics;
    adapter.colour.background_colour = 9;
    adapter.monochrome.chars[static_cast<std::size_t>(text_cell(3, 1))] = 'S';
    adapter.monochrome.attrs[static_cast<std::size_t>(text_cell(3, 1))] = 0x07;

    const RgbImage both = render_displays(adapter);
    // The colour display is 320 pixels wide and the monochrome display, 640 wide, follows it.
    ASSERT_EQ(both.width_px, 320 + 640);
    ASSERT_EQ(both.height_px, 200);
    // The colour memory is all zero, so both corners show background 9.
    EXPECT_EQ(both.at(0, 0), light_blue);
    EXPECT_EQ(both.at(319, 199), light_blue);
    const RgbImage mono = render_monochrome_display(adapter.monochrome);
    // Pixel rows 16..23 are text row 3; they must match a standalone monochrome render shifted
    // right by 320.
    for (int y = 16; y < 24; ++y) {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(both.at(320 + x, y), mono.at(x, y));
    }

    adapter.two_displays = false;
    // With one display only the colour display is rendered.
    EXPECT_EQ(render_displays(adapter).width_px, 320);
}

}  // namespace
}  // namespace dova
