// Pixels, ellipses, flood fills and image arrays on the graphics screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/display.h"
#include "platform/ellipse.h"
#include "platform/failure.h"
#include "platform/flood_fill.h"
#include "tests/support/failure_code.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

// Sets up a display already switched to the graphics screen, since drawing on the text screen
// fails with code 5; memory() reads the adapter's memory directly, so tests check what the display
// actually wrote.
struct GraphicsScreen {
    Adapter adapter;
    testing::CountingEvents events;
    // Declared after adapter and events because members are built in declaration order and the
    // display is given both; moving it up would hand it objects not yet built.
    Display display{adapter, events};
    GraphicsScreen() { display.select_graphics_screen(); }
    const GraphicsMemory& memory() const { return adapter.colour.memory; }
    // Counts the pixels of one colour over the whole screen; the tests take the screen as 64000
    // pixels, so a blank screen gives count(0) == 64000.
    int count(int colour) const {
        int n = 0;
        for (int y = 0; y < screen_height_px; ++y) {
            for (int x = 0; x < screen_width_px; ++x)
                n += get_pixel(memory(), x, y) == colour;
        }
        return n;
    }
};

using testing::failure_code;

// The expected offsets and bytes follow the layout these cases pin down: 80 bytes a row, even rows
// from offset 0 and odd rows from 8192, four pixels a byte with the leftmost in the top two bits.
// E.g. (319, 199) is 8192 + 99 * 80 + 319 / 4 = 16191, and 319 % 4 = 3 puts colour 3 in the lowest
// bits, 0x03; (318, 198) is 99 * 80 + 79 = 7999, with colour 2 shifted left by 2, 0x08.
TEST(GraphicsMemoryLayout, PixelsLandAtTheirOffsetAndBits) {
    const struct {
        int x, y, colour;
        int offset;
        std::uint8_t value;
    } cases[] = {
        {0, 0, 3, 0, 0xC0},  {0, 1, 3, 8192, 192},       {3, 0, 1, 0, 0x01},
        {4, 2, 2, 81, 0x80}, {319, 199, 3, 16191, 0x03}, {318, 198, 2, 7999, 0x08},
    };
    for (const auto& c : cases) {
        // A fresh screen for each case, so exactly one pixel is non-zero afterwards.
        GraphicsScreen screen;
        screen.display.plot(c.x, c.y, c.colour);
        EXPECT_EQ(screen.memory()[static_cast<std::size_t>(c.offset)], c.value) << c.x << "," << c.y;
        EXPECT_EQ(screen.display.pixel(c.x, c.y), c.colour);
        EXPECT_EQ(screen.count(0), 64000 - 1);
    }
}

// Plots off the screen are dropped without a failure, and reading there gives colour 0.
TEST(GraphicsMemoryLayout, PointsOffTheScreenAreIgnoredAndReadAsZero) {
    GraphicsScreen screen;
    screen.display.plot(-1, 0, 3);
    screen.display.plot(320, 5, 3);
    screen.display.plot(5, 200, 3);
    EXPECT_EQ(screen.count(0), 64000);
    EXPECT_EQ(screen.display.pixel(-1, 0), 0);
    EXPECT_EQ(screen.display.pixel(0, 200), 0);
}

TEST(TextScreenShown, DrawingAndFillingFailWithCode5) {
    Adapter adapter;
    NoDisplayEvents events;
    Display display(adapter, events);
    // With the text screen shown, every drawing call must fail with code 5 before touching memory,
    // which the last check proves by comparing with all-zero memory.
    display.select_text_screen(80);
    // The pair 2, 0 is the width in bits as a little-endian value (one pixel), 1, 0 is the row
    // count, then one byte with colour 3 in the top bits.
    const ImageArray dot = {2, 0, 1, 0, 0xC0};
    EXPECT_EQ(failure_code([&] { display.plot(1, 1, 3); }), 5);
    EXPECT_EQ(failure_code([&] { display.draw_ellipse(160, 100, 10, 3, 1.0); }), 5);
    EXPECT_EQ(failure_code([&] { display.flood_fill(160, 100, 3, 3); }), 5);
    EXPECT_EQ(failure_code([&] { display.put_image(0, 0, dot, PutMode::replace); }), 5);
    EXPECT_EQ(adapter.colour.memory, GraphicsMemory{});
}

// --- Ellipses ---------------------------------------------------------------

struct EllipseCase {
    // Centre, radius and aspect as given to draw_ellipse. Below aspect 1 the x radius is r and the
    // y radius is r times aspect; above 1 the y radius is r and the x radius is r divided by
    // aspect. So 90 at 0.5 is 90 by 45, and 60 at 2.0 is 30 by 60.
    int cx, cy, r;
    double aspect;
    int radius_x, radius_y;  // expected extent
};

class Ellipses : public ::testing::TestWithParam<EllipseCase> {};

TEST_P(Ellipses, SymmetricExactExtentAndClosed) {
    const EllipseCase& c = GetParam();
    GraphicsScreen screen;
    screen.display.draw_ellipse(c.cx, c.cy, c.r, 2, c.aspect);
    const GraphicsMemory& m = screen.memory();

    // Sentinels beyond any coordinate, so an empty drawing fails the extent checks instead of
    // passing.
    int min_x = 999, max_x = -1, min_y = 999, max_y = -1;
    for (int y = 0; y < screen_height_px; ++y) {
        for (int x = 0; x < screen_width_px; ++x) {
            const int colour = get_pixel(m, x, y);
            if (colour == 0) continue;
            // ASSERT stops at the first pixel of a wrong colour rather than reporting every one.
            ASSERT_EQ(colour, 2);
            min_x = std::min(min_x, x), max_x = std::max(max_x, x);
            min_y = std::min(min_y, y), max_y = std::max(max_y, y);
            // 2 * cx - x is the mirror of x about the centre column; every case keeps the whole
            // outline and its mirror on the screen.
            EXPECT_EQ(get_pixel(m, 2 * c.cx - x, y), 2) << "mirror in x of " << x << "," << y;
            EXPECT_EQ(get_pixel(m, x, 2 * c.cy - y), 2) << "mirror in y of " << x << "," << y;
        }
    }
    EXPECT_EQ(min_x, c.cx - c.radius_x);
    EXPECT_EQ(max_x, c.cx + c.radius_x);
    EXPECT_EQ(min_y, c.cy - c.radius_y);
    EXPECT_EQ(max_y, c.cy + c.radius_y);
    // The ends of the axes are on the outline.
    EXPECT_EQ(get_pixel(m, c.cx + c.radius_x, c.cy), 2);
    EXPECT_EQ(get_pixel(m, c.cx, c.cy - c.radius_y), 2);

    // Filling inside (when there is an inside) stays inside; outside stays untouched.
    if (c.radius_x >= 2 && c.radius_y >= 2) {
        // Paints 1 inside a border of colour 2, only when both radii are at least 2; the corner
        // (0, 0) and the pixel just right of the x axis end must stay 0.
        screen.display.flood_fill(c.cx, c.cy, 1, 2);
        EXPECT_EQ(get_pixel(m, 0, 0), 0) << "fill leaked out of the ellipse";
        EXPECT_EQ(get_pixel(m, c.cx, c.cy), 1);
        EXPECT_EQ(get_pixel(m, c.cx + c.radius_x + 1, c.cy), 0);
    }
    // After drawing, the pen sits at the centre with the outline colour; where the fill ran, the
    // pen colour is still 2.
    EXPECT_EQ(screen.adapter.pen.colour, 2);
    EXPECT_EQ(screen.adapter.pen.x, c.cx);
    EXPECT_EQ(screen.adapter.pen.y, c.cy);
}

INSTANTIATE_TEST_SUITE_P(Display, Ellipses,
                         ::testing::Values(EllipseCase{160, 100, 50, 1.0, 50, 50},    // circle
                                           EllipseCase{160, 100, 90, 0.5, 90, 45},    // flat
                                           EllipseCase{160, 100, 80, 0.05, 80, 4},    // very flat
                                           EllipseCase{160, 100, 60, 2.0, 30, 60},    // tall
                                           EllipseCase{160, 100, 90, 30.0, 3, 90},    // very tall
                                           EllipseCase{100, 80, 1, 1.0, 1, 1},        // tiny
                                           EllipseCase{100, 80, 0, 1.0, 0, 0},        // a point
                                           EllipseCase{150, 100, 40, 1000.0, 0, 40},  // rx 0: vertical line
                                           EllipseCase{150, 100, 40, 0.001, 40, 0},   // ry 0: horizontal line
                                           EllipseCase{160, 100, 99, 5.0 / 6, 99, 83}),
                         [](const ::testing::TestParamInfo<EllipseCase>& case_info) {
                             // Names come from r and the aspect in whole percent, truncated, e.g.
                             // 5.0 / 6 gives radius99_aspect83percent. googletest needs every name
                             // to be distinct, so a new case must differ in r or in that percent.
                             return "radius" + std::to_string(case_info.param.r) + "_aspect" +
                                    std::to_string(static_cast<int>(case_info.param.aspect * 100)) +
                                    "percent";
                         });

// Every pair of radii up to 100 x 60: the outline reaches exactly the four
// axis ends, and a fill from the centre never gets out.
TEST(EllipseSweep, ExactExtentAndNoLeakForAllSmallRadii) {
    // Calls draw_ellipse_outline and flood_fill on a bare memory, without a Display, for 101 by 61
    // pairs of radii.
    for (int rx = 0; rx <= 100; ++rx) {
        for (int ry = 0; ry <= 60; ++ry) {
            GraphicsMemory memory{};
            draw_ellipse_outline(memory, 160, 100, rx, ry, 2);
            int min_x = 999, max_x = -1, min_y = 999, max_y = -1;
            // Scans only a box one pixel wider than the expected outline on each side. That is
            // enough to catch an overshoot of one pixel and much cheaper than the whole screen,
            // and the largest radii still keep the box on the screen.
            for (int y = 100 - ry - 1; y <= 100 + ry + 1; ++y) {
                for (int x = 160 - rx - 1; x <= 160 + rx + 1; ++x) {
                    if (get_pixel(memory, x, y) == 0) continue;
                    min_x = std::min(min_x, x), max_x = std::max(max_x, x);
                    min_y = std::min(min_y, y), max_y = std::max(max_y, y);
                }
            }
            // ASSERT ends the sweep at the first wrong pair instead of reporting thousands.
            ASSERT_EQ(min_x, 160 - rx) << rx << " x " << ry;
            ASSERT_EQ(max_x, 160 + rx) << rx << " x " << ry;
            ASSERT_EQ(min_y, 100 - ry) << rx << " x " << ry;
            ASSERT_EQ(max_y, 100 + ry) << rx << " x " << ry;
            // With either radius 0 the outline is a line with no inside to fill.
            if (rx >= 1 && ry >= 1) {
                flood_fill(memory, 160, 100, 1, 2);
                ASSERT_EQ(get_pixel(memory, 0, 0), 0) << "fill leaked out of " << rx << " x " << ry;
            }
        }
    }
}

TEST(EllipsesOffScreen, PartlyOrWhollyOffTheScreenDrawOnlyVisiblePixels) {
    GraphicsScreen screen;
    // Centred on the origin, only a quarter is visible, but its two axis ends at (30, 0) and (0,
    // 30) must still be drawn.
    screen.display.draw_ellipse(0, 0, 30, 3, 1.0);
    EXPECT_EQ(screen.display.pixel(30, 0), 3);
    EXPECT_EQ(screen.display.pixel(0, 30), 3);
    // These outlines run far outside the screen. The first call is checked only by finishing
    // without failure, and the circle of colour 1 around the centre must leave no pixel on the
    // screen.
    screen.display.draw_ellipse(-5000, 100, 32767, 3, 0.0001);
    screen.display.draw_ellipse(160, 100, 32767, 1, 1.0);  // far outside all around
    EXPECT_EQ(screen.count(1), 0);
}

// --- Flood fill -------------------------------------------------------------

TEST(FloodFill, PaintsOverPixelsAlreadyInThePaintColour) {
    GraphicsScreen screen;
    // A box of colour 3 whose inside is striped with the paint colour 1 and colour 2.
    for (int x = 100; x <= 140; ++x)
        screen.display.plot(x, 50, 3), screen.display.plot(x, 90, 3);
    // Border of colour 3 around x 100 to 140 and y 50 to 90.
    for (int y = 50; y <= 90; ++y)
        screen.display.plot(100, y, 3), screen.display.plot(140, y, 3);
    // Odd rows inside the box are already in the paint colour 1, and one pixel on an even row is
    // colour 2; the seed (110, 60) lies on a blank even row.
    for (int y = 51; y < 90; y += 2) {
        for (int x = 101; x < 140; ++x)
            screen.display.plot(x, y, 1);
    }
    screen.display.plot(120, 52, 2);
    screen.display.flood_fill(110, 60, 1, 3);
    // The fill must pass through pixels already in the paint colour and repaint the colour-2
    // pixel, since only the border colour stops it.
    for (int y = 51; y < 90; ++y) {
        for (int x = 101; x < 140; ++x)
            ASSERT_EQ(screen.display.pixel(x, y), 1) << x << "," << y;
    }
    // The border has 41 pixels a side with the four corners shared: 4 * 41 - 4 = 160.
    EXPECT_EQ(screen.count(3), 4 * 40);
    EXPECT_EQ(screen.display.pixel(99, 60), 0);
}

TEST(FloodFill, NothingWhenTheSeedHasTheBorderColour) {
    GraphicsScreen screen;
    screen.display.plot(10, 10, 2);
    // The seed itself is a border pixel, so nothing is painted.
    screen.display.flood_fill(10, 10, 1, 2);
    EXPECT_EQ(screen.count(1), 0);
    EXPECT_EQ(screen.count(2), 1);
}

TEST(FloodFill, OpenRegionSpreadsToTheScreenEdges) {
    GraphicsScreen screen;
    // A line across the screen with a gap: the fill passes the gap.
    for (int x = 0; x < 320; ++x) {
        // Puts 319 pixels of colour 3 across row 100, leaving x = 200 open.
        if (x != 200) screen.display.plot(x, 100, 3);
    }
    screen.display.flood_fill(5, 5, 2, 3);
    // Every pixel except the 319 border pixels, the gap included, ends up colour 2.
    EXPECT_EQ(screen.count(2), 64000 - 319);
    EXPECT_EQ(screen.display.pixel(319, 199), 2);
    EXPECT_EQ(screen.display.pixel(200, 100), 2);
}

TEST(FloodFill, DiagonalGapsDoNotLetTheFillThrough) {
    GraphicsScreen screen;
    // A diagonal line of colour 3 from corner to corner of a 64x64 square,
    // closed by the screen's top and left edges.
    for (int i = 0; i < 64; ++i)
        screen.display.plot(63 - i, i, 3);
    screen.display.flood_fill(0, 0, 1, 3);
    // Row i of the triangle has 63 - i pixels left of the diagonal, so rows 0 to 63 sum to 63 * 64
    // / 2 = 2016. The line's pixels touch only at corners, so the fill must move only between
    // pixels that share an edge.
    EXPECT_EQ(screen.count(1), 63 * 64 / 2);
    EXPECT_EQ(screen.display.pixel(63, 63), 0);
}

TEST(FloodFill, WindingRegionIsFilledCompletely) {
    GraphicsScreen screen;
    // Vertical walls alternately open at the bottom and the top: a serpentine.
    for (int wall = 1; wall < 10; ++wall) {
        const int x = wall * 30;
        for (int y = 0; y < 200; ++y) {
            // Odd walls (x = 30, 90, ...) are open at y 195 to 199 and even walls at y 0 to 4. The
            // region winds down and up through all ten lanes, so the fill must turn back again and
            // again.
            const bool gap = (wall % 2 == 1) ? y >= 195 : y < 5;
            if (!gap) screen.display.plot(x, y, 3);
        }
    }
    screen.display.flood_fill(5, 5, 2, 3);
    // Every pixel is either wall or filled.
    EXPECT_EQ(screen.count(2) + screen.count(3), 64000);
}

TEST(FloodFill, SeedOffTheScreenDoesNothing) {
    GraphicsScreen screen;
    // Seeds off the screen do nothing and raise no failure.
    screen.display.flood_fill(-1, 5, 2, 3);
    screen.display.flood_fill(5, 200, 2, 3);
    EXPECT_EQ(screen.count(0), 64000);
}

// --- Image arrays -----------------------------------------------------------

void draw_pattern(Display& display) {
    // Colours 0 to 3 vary with x, y and x * y, so a copy that is shifted or misaligned shows.
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x)
            display.plot(x, y, (x * 7 + y * 3 + x * y) % 4);
    }
}

TEST(ImageArrays, SaveRectangleHeaderAndRows) {
    GraphicsScreen screen;
    screen.display.plot(10, 20, 3);
    screen.display.plot(14, 21, 2);
    // The corners are given in reverse; the rectangle spans x 10 to 14 and y 20 to 21. Each row is
    // padded to whole bytes: row 20 has colour 3 as its first pixel (0xC0, 0x00), and row 21 has
    // colour 2 as its fifth pixel, in the top bits of the second byte (0x00, 0x80).
    const ImageArray image = screen.display.save_rectangle(14, 21, 10, 20);  // corners in any order
    // 5 columns -> 10 bits, 2 rows, 2 bytes a row.
    EXPECT_EQ(image, (ImageArray{10, 0, 2, 0, 0xC0, 0x00, 0x00, 0x80}));
    // 320 pixels of 2 bits make 80 bytes a row; times 200 rows, plus the 4 header bytes, that is
    // 16004.
    EXPECT_EQ(screen.display.save_rectangle(0, 0, 319, 199).size(), 16004u);
}

TEST(ImageArrays, ReplacePutCopiesStoredPixelsAtAnyAlignment) {
    GraphicsScreen screen;
    draw_pattern(screen.display);
    // 38 columns by 26 rows, which is 76 bits a row, so the last byte of each row is only half
    // used.
    const ImageArray image = screen.display.save_rectangle(3, 5, 40, 30);
    // x = 0 to 4 covers every position within a byte, and 281 puts the last column at 318, beside
    // the screen's last column.
    for (int x : {0, 1, 2, 3, 4, 281}) {
        GraphicsScreen target;
        // This pixel can share the image's last byte, so replace must change only the image's own
        // bits.
        target.display.plot(x + 38, 5, 3);  // just right of the image: must stay
        target.display.put_image(x, 4, image, PutMode::replace);
        for (int y = 0; y < 26; ++y) {
            for (int column = 0; column < 38; ++column) {
                ASSERT_EQ(target.display.pixel(x + column, 4 + y), screen.display.pixel(3 + column, 5 + y))
                    << "at x " << x;
            }
        }
        EXPECT_EQ(target.display.pixel(x + 38, 5), 3) << "pixel beside the image changed, x " << x;
    }
}

TEST(ImageArrays, ExclusiveOrTwiceRestoresTheScreen) {
    GraphicsScreen screen;
    draw_pattern(screen.display);
    const GraphicsMemory before = screen.memory();
    // Five pixels wide (10 bits) and five rows high, 2 bytes a row.
    const ImageArray arrow = {10, 0, 5, 0, 0xC0, 0x00, 0xF0, 0x00, 0xFF, 0x00, 0xF0, 0x00, 0xC0, 0x00};
    const ImageArray whole = screen.display.save_rectangle(0, 0, 319, 199);
    // The positions cover each alignment within a byte, plus 315, where the arrow's last column is
    // 319.
    for (int x : {0, 1, 2, 3, 157, 315}) {
        screen.display.put_image(x, 7, arrow, PutMode::exclusive_or);
        EXPECT_NE(screen.memory(), before);
        screen.display.put_image(x, 7, arrow, PutMode::exclusive_or);
        EXPECT_EQ(screen.memory(), before) << "at x " << x;
    }
    // whole was saved before the arrows, and each pair of puts restored the screen, so an XOR with
    // it clears every pixel and a second XOR brings the picture back.
    screen.display.put_image(0, 0, whole, PutMode::exclusive_or);
    EXPECT_EQ(screen.count(0), 64000) << "a picture xor itself is all colour 0";
    screen.display.put_image(0, 0, whole, PutMode::exclusive_or);
    EXPECT_EQ(screen.memory(), before);
}

TEST(ImageArrays, PutNotWhollyOnTheScreenFailsWithCode5) {
    GraphicsScreen screen;
    const ImageArray image = screen.display.save_rectangle(0, 0, 9, 9);
    // A 10 by 10 image fits only at x up to 310 and y up to 190; each of these positions is at
    // least one pixel too far.
    const struct { int x, y; } outside[] = {{-1, 0}, {0, -1}, {311, 0}, {0, 191}, {400, 400}};
    for (const auto& at : outside) {
        EXPECT_EQ(failure_code([&] { screen.display.put_image(at.x, at.y, image, PutMode::replace); }), 5)
            << at.x << "," << at.y;
    }
    // failure_code gives 0 for a call that succeeds; here the image ends exactly on the
    // bottom-right pixel.
    EXPECT_EQ(failure_code([&] { screen.display.put_image(310, 190, image, PutMode::replace); }), 0);
    // One byte short of what its header promises, while {1, 2} is shorter than the header itself.
    const ImageArray truncated(image.begin(), image.end() - 1);
    EXPECT_EQ(failure_code([&] { screen.display.put_image(0, 0, truncated, PutMode::replace); }), 5);
    EXPECT_EQ(failure_code([&] { screen.display.put_image(0, 0, ImageArray{1, 2}, PutMode::replace); }), 5);
    // x = 320 is one past the right edge.
    EXPECT_EQ(failure_code([&] { (void)screen.display.save_rectangle(0, 0, 320, 10); }), 5);
}

// --- Colours ----------------------------------------------------------------

TEST(GraphicsColours, PaletteChangeKeepsColourNumbersInMemory) {
    GraphicsScreen screen;
    draw_pattern(screen.display);
    const GraphicsMemory before = screen.memory();
    // Background 9 and palette 1 change only the adapter's colour settings. Memory holds colour
    // numbers, so the picture's bytes stay the same.
    screen.display.set_graphics_colours(9, 1);
    EXPECT_EQ(screen.adapter.colour.background_colour, 9);
    EXPECT_EQ(screen.adapter.colour.palette, 1);
    EXPECT_EQ(screen.memory(), before);
    // Background 16 and palette 2 are rejected with code 5.
    EXPECT_EQ(failure_code([&] { screen.display.set_graphics_colours(16, 0); }), 5);
    EXPECT_EQ(failure_code([&] { screen.display.set_graphics_colours(0, 2); }), 5);
}

}  // namespace
}  // namespace dova
